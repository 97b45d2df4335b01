/*
 * Caps the software renderer's drawing threads at four through an environment variable, leaving
 * machines with four cores or fewer to the renderer's own choice.
 */
#include "platform/SoftwareRendererThreads.h"

#include <cstdlib>
#include <thread>

namespace platform {

std::string softwareRendererThreads(const char* chosen, unsigned cores) {
    if (chosen) return {};
    if (cores <= kSoftwareRendererThreads) return {};
    return std::to_string(kSoftwareRendererThreads);
}

void limitSoftwareRendererThreads() {
#if !defined(__EMSCRIPTEN__)
    const std::string threads =
        softwareRendererThreads(std::getenv("LP_NUM_THREADS"), std::thread::hardware_concurrency());
    // The final 0 keeps any value already set.
    if (!threads.empty()) setenv("LP_NUM_THREADS", threads.c_str(), 0);
#endif
}

} // namespace platform
