#pragma once
// Runs the game's frames until a frame says to stop. On the desktop that is a
// loop paced at the display's rate (FramePacer); in the browser each frame is
// one call from the page's frame callback (requestAnimationFrame), since a
// page must hand control back to the browser between frames, and the browser
// paces them.
#include <functional>

namespace platform {

struct FramePacing {
    double refreshHz = 0.0; // the display's; 0 when it does not say
    // Whether nothing on screen moves unless the player does something.
    std::function<bool()> atRest;
};

// `frame` draws one frame and returns whether to go on.
void runFrames(const std::function<bool()>& frame, const FramePacing& pacing);

} // namespace platform
