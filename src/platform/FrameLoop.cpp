#include "platform/FrameLoop.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include "platform/FramePacer.h"

#include <SDL.h>

#include <thread>
#endif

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
// While the page holds the game (its rotate prompt is up in portrait) no frame
// runs: the game stands still under the prompt, as under a pause.
EM_JS(int, pageHoldsGame, (), { return Module["holdGame"] ? 1 : 0; });
} // namespace

void runFrames(const std::function<bool()>& frame, const FramePacing&) {
    for (;;) {
        if (!pageHoldsGame()) {
            if (!frame()) break;
            tellPageFrameEnded();
        }
        awaitBrowserFrame();
    }
}
#else
namespace {
class SdlFrameClock final : public FrameClock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
    void sleepUntil(TimePoint when) override { std::this_thread::sleep_until(when); }
    void waitForInputUntil(TimePoint when) override {
        for (;;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - now()).count();
            if (left <= 0) return;
            // Leaves the event in the queue for the frame's own pump.
            if (SDL_WaitEventTimeout(nullptr, static_cast<int>(left)) == 1) return;
        }
    }
};
} // namespace

void runFrames(const std::function<bool()>& frame, const FramePacing& pacing) {
    SdlFrameClock clock;
    FramePacer pacer(clock, pacing.refreshHz);
    do {
        pacer.waitForFrame(pacing.atRest && pacing.atRest());
    } while (frame());
}
#endif

} // namespace platform
