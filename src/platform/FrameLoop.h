#pragma once
// Runs the game's frames until a frame says to stop. On the desktop that is a
// plain loop; in the browser each frame is one call from the page's frame
// callback (requestAnimationFrame), since a page must hand control back to the
// browser between frames.
#include <functional>

namespace platform {

// `frame` draws one frame and returns whether to go on. In the browser each
// frame waits for the browser's frame callback first.
void runFrames(std::function<bool()> frame);

// A short wait in place of a frame while the game is in the background, so
// that the loop does not spin.
void idleBriefly();

} // namespace platform
