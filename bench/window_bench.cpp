// The game in a window on the software renderer: the gameplay scene's frame
// (the engine's frame and its drawing, swapped), start-up to the first drawn
// menu frame, and the process's peak memory. Run on a virtual display:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/window_bench
#include "app/DataFolder.h"
#include "app/GameSession.h"
#include "app/WindowGame.h"
#include "core/SceneIndex.h"
#include "render/Gl.h"
#include "scenario/Runner.h"
#include "vehicle/VehicleControls.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sstream>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

platform::WindowOptions benchWindow() {
    platform::WindowOptions w;
    w.size = {1280, 720};
    w.vsync = false; // the frame's own cost, not the display's rate
    return w;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double percentile(std::vector<double> samples, double p) {
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[index];
}

// 1,000 frames of level 1 while the autopilot drives it, each timed from the
// engine's frame to the swap; median and 99th percentile in milliseconds.
void BM_GamePlayFrameInWindow(benchmark::State& state) {
    app::TemporaryFolder folder;
    app::GameSession session({DRIVE_ASSET_DIR, folder.path(), engine::Platform::Android});
    app::WindowGame game(session, benchWindow(), {DRIVE_FONT_FILE, {}, false, nullptr});
    std::ostringstream out, err;
    scenario::runScenarioText("store car1 1\nstore startpanel 1\nstatic MainMenu.CurrentLevel 1\nstart 2\nwait 0.5\n",
                              "bench.scenario", session, {}, out, err);
    for (auto _ : state) {
        std::vector<double> ms;
        ms.reserve(1000);
        engine::Runtime& controls = session.runtime();
        for (int i = 0; i < 1000; ++i) {
            // Full throttle, a gentle weave: the world moves in view every frame.
            if (auto* c = controls.findObjectOfType<vehicle::VehicleControls>()) {
                c->throttle = 0.6f;
                c->steer = (i / 120) % 2 ? 0.25f : -0.25f;
            }
            const Clock::time_point start = Clock::now();
            session.runtime().frame();
            game.drawScriptedFrame();
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        state.counters["median_ms"] = percentile(ms, 0.5);
        state.counters["p99_ms"] = percentile(ms, 0.99);
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_GamePlayFrameInWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

// From nothing to the first drawn menu frame: the session (content read and
// checked, store opened), the window and its GL context, the renderer's
// shaders and font, the menu built at once (the loading wait skipped), drawn.
void BM_StartUpToFirstMenuFrame(benchmark::State& state) {
    for (auto _ : state) {
        app::TemporaryFolder folder;
        const Clock::time_point start = Clock::now();
        app::GameSession session({DRIVE_ASSET_DIR, folder.path(), engine::Platform::Android});
        app::WindowGame game(session, benchWindow(), {DRIVE_FONT_FILE, {}, false, nullptr});
        session.start(core::kMenu);
        session.runtime().frame();
        game.drawScriptedFrame();
        glFinish();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_StartUpToFirstMenuFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
