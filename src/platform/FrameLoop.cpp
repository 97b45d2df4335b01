#include "platform/FrameLoop.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <SDL.h>

#include <utility>

namespace platform {

#if defined(__EMSCRIPTEN__)
namespace {
// Hands control back to the browser until its next frame callback. The build
// links with Asyncify, so the loop below (and every object its caller holds
// on the stack) stays as it is meanwhile.
EM_ASYNC_JS(void, awaitBrowserFrame, (),
            { await new Promise(function(resolve) { requestAnimationFrame(function() { resolve(); }); }); });
// The page's own work after each frame, if it has any (web/index.html keeps
// the saved progress in the browser's storage from there).
EM_JS(void, tellPageFrameEnded, (), {
    if (Module["afterFrame"]) Module["afterFrame"]();
});
} // namespace

void runFrames(std::function<bool()> frame) {
    while (frame()) {
        tellPageFrameEnded();
        awaitBrowserFrame();
    }
}
#else
void runFrames(std::function<bool()> frame) {
    while (frame()) {}
}
#endif

void idleBriefly() { SDL_Delay(10); }

} // namespace platform
