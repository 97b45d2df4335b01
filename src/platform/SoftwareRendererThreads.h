#pragma once
// Mesa's software renderer starts one drawing thread per core unless told
// otherwise. For a frame of a phone game's size more than a few of them only
// add waking and waiting: on a 15-core machine a 1280 x 720 frame costs about
// three times the CPU with 15 threads as with 2 and is ready 0.15 ms sooner,
// and the menu left alone takes a sixth of a core with 15, an eighth with 4.
#include <string>

namespace platform {

inline constexpr unsigned kSoftwareRendererThreads = 4;

// The thread count to ask for on a machine with `cores` cores when the
// player has not chosen one (`chosen`: LP_NUM_THREADS's value, or null):
// empty to leave the renderer's own choice.
std::string softwareRendererThreads(const char* chosen, unsigned cores);

// Sets LP_NUM_THREADS as above. Call before anything opens a display and
// before any other thread starts, since it changes the environment.
void limitSoftwareRendererThreads();

} // namespace platform
