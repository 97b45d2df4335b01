// drive: a driving game for phones, here with its headless front ends.
#include "app/Autoplay.h"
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

int runAutoplay(const app::CommandLine& cl) {
    const std::filesystem::path data = cl.dataFolder.value_or(app::defaultDataFolder());
    app::GameSession session({assetFolder(cl), data, engine::Platform::Android});
    // The game's own errors still show; its ordinary log would drown the progress lines.
    session.runtime().log().addSink([](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) std::cerr << "drive: " << text << "\n";
    });
    std::cout << "autoplay: progress kept in " << (data / "prefs.db").string() << "\n";
    app::AutoplayOptions options;
    options.firstLevel = cl.firstLevel;
    options.lastLevel = cl.lastLevel;
    options.vehicle = cl.vehicle;
    return app::runAutoplay(session, options, std::cout);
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
        if (!cl.headless) std::cout << "drive: this build has no window front end; playing the headless autoplay\n";
        return runAutoplay(cl);
    } catch (const levels::LevelFileError& e) {
        std::cerr << "drive: bad game content: " << e.what() << "\n";
        return 3;
    } catch (const std::exception& e) {
        std::cerr << "drive: " << e.what() << "\n";
        return 3;
    }
}
