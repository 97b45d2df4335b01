// The game in a window on the software renderer: the gameplay scene's frame
// (the engine's frame and its drawing, swapped), start-up to the first drawn
// menu frame, and the process's peak memory. Run on a virtual display:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/test/bench/window_bench
// (DRIVE_BENCH_WINDOW=1920x1080 on a screen that large for the full-HD frame).
#include "app/DataFolder.h"
#include "app/GameSession.h"
#include "app/WindowGame.h"
#include "core/SceneIndex.h"
#include "gameplay/Autopilot.h"
#include "render/Gl.h"
#include "render/GlObjects.h"
#include "scenario/Runner.h"
#include "vehicle/VehicleControls.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// 1280 x 720, or DRIVE_BENCH_WINDOW=WxH (the virtual screen must be as large).
platform::WindowOptions benchWindow() {
    platform::WindowOptions w;
    w.size = {1280, 720};
    if (const char* size = std::getenv("DRIVE_BENCH_WINDOW")) {
        int width = 0, height = 0;
        if (std::sscanf(size, "%dx%d", &width, &height) == 2 && width > 0 && height > 0) w.size = {width, height};
    }
    w.vsync = false; // the frame's own cost, not the display's rate
    return w;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double processCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return 1e3 * static_cast<double>(t.tv_sec) + 1e-3 * static_cast<double>(t.tv_usec);
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double percentile(std::vector<double> samples, double p) {
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[index];
}

// `frames` frames, each timed from the engine's frame to the swap, with the
// autopilot at the wheel where there is a car to drive (level 1 takes it about
// 13 s to its finish: the world moves in view every frame); median and 99th
// percentile in milliseconds.
void timeFrames(benchmark::State& state, app::GameSession& session, app::WindowGame& game, int frames,
                gameplay::Autopilot* autopilot) {
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(frames));
    engine::Runtime& rt = session.runtime();
    const double cpuBefore = processCpuMs();
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point start = Clock::now();
        if (autopilot) autopilot->drive();
        rt.frame();
        game.drawScriptedFrame();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
    // The process's CPU over all its threads (the renderer's among them): the
    // fill work itself, which moves less than wall time with other load.
    state.counters["cpu_ms_per_frame"] = (processCpuMs() - cpuBefore) / frames;
}

// Fragment shader runs per pixel of the window over `frames` frames made by
// `frame`, counted by a pipeline-statistics query (GL_ARB_pipeline_statistics_query,
// which Mesa's llvmpipe has); -1 where the driver has no such query. Run after
// the timed frames: reading a query's result waits for the frame to finish.
template <typename Frame>
double fragmentsPerPixel(const platform::Window& window, int frames, Frame&& frame) {
    GLint bits = 0;
    glGetQueryiv(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, GL_QUERY_COUNTER_BITS, &bits);
    if (glGetError() != GL_NO_ERROR || bits == 0) return -1.0;
    GLuint query = 0;
    glGenQueries(1, &query);
    double total = 0.0;
    for (int i = 0; i < frames; ++i) {
        glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, query);
        frame();
        glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
        GLuint64 invocations = 0;
        glGetQueryObjectui64v(query, GL_QUERY_RESULT, &invocations);
        total += static_cast<double>(invocations);
    }
    glDeleteQueries(1, &query);
    const glm::ivec2 size = window.drawableSize();
    return total / frames / (static_cast<double>(size.x) * size.y);
}

// Level 1 in the window after `setUp` (scenario lines) has run, then timed.
// Interactive, the sandbox keeps a full-screen ad up until the player closes
// it. DRIVE_BENCH_SHOTS=DIR writes each benchmark's last frame there as a PNG.
void gamePlayInWindow(benchmark::State& state, const char* name, const std::string& setUp, int frames,
                      bool interactive = false) {
    app::TemporaryFolder folder;
    app::GameSession session({DRIVE_ASSET_DIR, folder.path(), engine::Platform::Android});
    app::WindowGame game(session, benchWindow(), {DRIVE_FONT_FILE, {}, interactive, nullptr});
    std::ostringstream out, err;
    scenario::runScenarioText("store car1 1\nstore startpanel 1\nstatic MainMenu.CurrentLevel 1\n" + setUp,
                              "bench.scenario", session, {}, out, err);
    std::optional<gameplay::Autopilot> autopilot;
    if (auto* controls = session.runtime().findObjectOfType<vehicle::VehicleControls>(); controls && !interactive)
        autopilot.emplace(session.runtime(), session.content().levels.at(0), *controls);
    gameplay::Autopilot* driver = autopilot ? &*autopilot : nullptr;
    for (auto _ : state) timeFrames(state, session, game, frames, driver);
    state.counters["fragments_per_pixel"] = fragmentsPerPixel(game.window(), 10, [&] {
        if (driver) driver->drive();
        session.runtime().frame();
        game.drawScriptedFrame();
    });
    state.counters["peak_MB"] = peakMegabytes();
    if (const char* shots = std::getenv("DRIVE_BENCH_SHOTS"))
        game.screenshot(std::filesystem::path(shots) / (std::string(name) + ".png"));
}

// 540 frames of level 1 while the autopilot drives it, short of its finish.
void BM_GamePlayFrameInWindow(benchmark::State& state) {
    gamePlayInWindow(state, "driving", "start 2\nwait 0.5\n", 540);
}
BENCHMARK(BM_GamePlayFrameInWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

// The level-complete panel with its banners over the level (no interstitial
// to show): the world dimmed under a panel that does not hide it.
void BM_CompletePanelFrameInWindow(benchmark::State& state) {
    gamePlayInWindow(
        state, "complete-panel",
        "ads primary.interstitial load empty\nstart 2\nwait 0.5\ncall GameManager.LevelCompleted\nwait 1\n", 500);
}
BENCHMARK(BM_CompletePanelFrameInWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

// A full-screen interstitial on screen after the level's end.
void BM_FullScreenAdFrameInWindow(benchmark::State& state) {
    gamePlayInWindow(
        state, "full-screen-ad",
        "ads primary.interstitial show complete after 60\nstart 2\nwait 0.5\ncall GameManager.LevelCompleted\n"
        "wait 1.5\n",
        500, true);
}
BENCHMARK(BM_FullScreenAdFrameInWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

// The cheapest frame of the window's size, the yardstick for the fill: the
// colour and depth cleared, one full-screen quad drawn with the depth test on
// by the plainest program, swapped. Timed and counted as the frames above.
void BM_CheapestFrameInWindow(benchmark::State& state) {
    app::TemporaryFolder folder;
    app::GameSession session({DRIVE_ASSET_DIR, folder.path(), engine::Platform::Android});
    app::WindowGame game(session, benchWindow(), {DRIVE_FONT_FILE, {}, false, nullptr});
    platform::Window& window = game.window();
    const render::ShaderDialect dialect = window.es3() ? render::ShaderDialect::Es3 : render::ShaderDialect::Desktop;
    const render::ShaderProgram program(R"(
void main() {
    // The four corners of the screen from the vertex's number, as a strip.
    gl_Position = vec4(float((gl_VertexID & 1) * 2 - 1), float((gl_VertexID >> 1) * 2 - 1), 0.5, 1.0);
}
)",
                                        R"(
out vec4 fragColour;
void main() {
    fragColour = vec4(0.45, 0.55, 0.6, 1.0);
}
)",
                                        dialect);
    const render::VertexArray empty;
    const auto frame = [&] {
        const glm::ivec2 size = window.drawableSize();
        glViewport(0, 0, size.x, size.y);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        program.use();
        empty.bind();
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        window.swap();
    };
    for (int i = 0; i < 10; ++i) frame(); // the driver's shader variants compiled
    for (auto _ : state) {
        constexpr int kFrames = 1000;
        std::vector<double> ms;
        ms.reserve(kFrames);
        const double cpuBefore = processCpuMs();
        for (int i = 0; i < kFrames; ++i) {
            const Clock::time_point start = Clock::now();
            frame();
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        state.counters["median_ms"] = percentile(ms, 0.5);
        state.counters["p99_ms"] = percentile(ms, 0.99);
        state.counters["cpu_ms_per_frame"] = (processCpuMs() - cpuBefore) / kFrames;
    }
    state.counters["fragments_per_pixel"] = fragmentsPerPixel(window, 10, frame);
}
BENCHMARK(BM_CheapestFrameInWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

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
