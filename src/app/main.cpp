// drive: a driving game for phones, here with its headless front ends.
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/GameSession.h"
#include "levels/LevelFile.h"
#include "scenario/Runner.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <fmt/format.h>
#include <iostream>

namespace {

std::filesystem::path assetFolder(const app::CommandLine& cl) {
    return cl.assetFolder.value_or(std::filesystem::path(DRIVE_ASSET_DIR));
}

int runScenarioFile(const app::CommandLine& cl) {
    std::optional<app::TemporaryFolder> temporary;
    std::filesystem::path data;
    if (cl.dataFolder) data = *cl.dataFolder;
    else data = temporary.emplace().path();
    app::GameSession session({assetFolder(cl), data, engine::Platform::Android});
    scenario::RunOptions options;
    options.trace = cl.trace;
    return scenario::runScenario(*cl.scenario, session, options, std::cout, std::cerr);
}

int runHeadless(const app::CommandLine& cl) {
    app::GameSession session({assetFolder(cl), cl.dataFolder.value_or(app::defaultDataFolder()),
                              engine::Platform::Android});
    engine::Runtime& rt = session.runtime();
    rt.log().addSink([&rt](engine::LogLevel level, std::string_view text) {
        fmt::print("{:.3f}\t{}\t{}\n", rt.time().realTime, level == engine::LogLevel::Info ? "info" : "error", text);
    });
    session.start(std::nullopt);
    const auto frames = static_cast<long>(std::lround(cl.seconds * 60.0));
    for (long i = 0; i < frames; ++i) rt.frame();
    fmt::print("played {:.1f} s headless, scene \"{}\"\n", rt.time().realTime, rt.activeSceneName());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    app::CommandLine cl;
    try {
        cl = app::parseCommandLine(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "drive: " << e.what() << "\n" << app::kUsage;
        return 2;
    }
    if (cl.help) {
        std::cout << app::kUsage;
        return 0;
    }
    try {
        if (cl.scenario) return runScenarioFile(cl);
        if (!cl.headless) std::cerr << "drive: this build has no window front end; playing headless\n";
        return runHeadless(cl);
    } catch (const levels::LevelFileError& e) {
        std::cerr << "drive: bad game content: " << e.what() << "\n";
        return 3;
    } catch (const std::exception& e) {
        std::cerr << "drive: " << e.what() << "\n";
        return 3;
    }
}
