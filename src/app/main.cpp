// drive: a driving game for phones, here in a window and with its headless
// front ends.
#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/GameSession.h"
#include "app/InstallPaths.h"
#include "app/LogFile.h"
#include "app/ScenarioFile.h"
#include "app/Version.h"
#include "levels/ContentError.h"
#include "scenario/RunContext.h"
#include "scenario/Runner.h"
#ifdef DRIVE_WITH_WINDOW
#include "app/WindowGame.h"
#include "platform/SdlSubsystems.h"
#include "platform/SdlVersion.h"
#endif

#include <fmt/format.h>
#include <cmath>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>

namespace {

// Where this binary is: its installed files are found from there.
std::filesystem::path binFolder;

// Reads binFolder, so it must not be called before main has filled that in. An asset folder from
// the command line is passed along with it.
std::filesystem::path assetFolder(const app::CommandLine& cl) {
    return app::findAssetFolder(cl.assetFolder, binFolder);
}

#ifdef DRIVE_WITH_WINDOW
platform::WindowOptions windowOptions(const app::CommandLine& cl) {
    platform::WindowOptions w;
    w.size = {cl.windowWidth, cl.windowHeight};
    w.fullscreen = cl.fullscreen;
    return w;
}

#endif

void showErrors(app::GameSession& session) {
    // The game's own errors still show; its ordinary log would drown the run's own lines.
    session.runtime().log().addSink([](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) std::cerr << "drive: " << text << "\n";
    });
}

// Plays one script to its end and returns the exit status. The script is read first, so an
// unreadable one stops the run before any session or window exists.
int runScenarioFile(const app::CommandLine& cl, bool window) {
    const std::string script = app::readScenarioFile(*cl.scenario);
    const std::string name = cl.scenario->string();
    // Declared before the session so that it is destroyed after it: the temporary folder stays in
    // place for as long as the session can use it. It stays empty when the command line names a
    // data folder.
    std::optional<app::TemporaryFolder> temporary;
    std::filesystem::path data;
    if (cl.dataFolder)
        data = *cl.dataFolder;
    else
        data = temporary.emplace().path();
    app::GameSession session({assetFolder(cl), data, engine::Platform::Android});
    scenario::RunOptions options;
    options.trace = cl.trace;
    if (!window) {
        const int status = scenario::runScenarioText(script, name, session, options, std::cout, std::cerr);
        // Screenshots that cannot be taken turn a success into 4, but a script that already failed
        // keeps its own status.
        if (cl.screenshots.empty()) return status;
        std::cerr << "drive: no screenshots without a window\n";
        return status == 0 ? 4 : status;
    }
#ifdef DRIVE_WITH_WINDOW
    // The false turns interactive off, so the player's input cannot disturb the script.
    app::WindowGame game(session, windowOptions(cl),
                         {app::findFontFile(assetFolder(cl), binFolder), cl.screenshots, false, nullptr});
    // The session calls this after a frame, and the script knows nothing of the window, so an
    // exception is the way to stop it once the window is closed. The lambda holds game by
    // reference: no frame may run after game is gone.
    session.setFrameObserver([&game] {
        if (!game.drawScriptedFrame()) throw scenario::CommandFailure(3, "the window was closed");
    });
    const int status = scenario::runScenarioText(script, name, session, options, std::cout, std::cerr);
    for (const app::ScreenshotRequest& shot : game.pendingScreenshots())
        std::cerr << "drive: the run ended before " << shot.seconds << " s; " << shot.file.string() << " not written\n";
    // Reads as (status == 0 and shots pending) ? 4 : status. A clean run that ends at 10 s with a
    // shot due at 12 s returns 4; a run that failed with 3 still returns 3.
    return status == 0 && !game.pendingScreenshots().empty() ? 4 : status;
#else
    return 3;
#endif
}

#ifdef DRIVE_WITH_WINDOW
// The log file a player can send with a bug report. A chosen file that cannot
// be written is a bad command line; the default place failing only costs the file.
std::unique_ptr<app::LogFile> openLogFile(const app::CommandLine& cl) {
    if (cl.logFile) {
        try {
            return std::make_unique<app::LogFile>(*cl.logFile);
        } catch (const std::runtime_error& e) {
            // Rethrown as a command line error so that main ends with 2 instead of the general 3.
            throw app::BadCommandLine(std::string("--log: ") + e.what());
        }
    }
    const std::optional<std::filesystem::path> file = app::defaultLogFile();
    // No default place is not an error: the null result makes runWindow skip the log sink.
    if (!file) return nullptr;
    try {
        return std::make_unique<app::LogFile>(*file);
    } catch (const std::runtime_error& e) {
        std::cerr << "drive: " << e.what() << "; the log is not kept\n";
        return nullptr;
    }
}

int runWindow(const app::CommandLine& cl) {
    const std::filesystem::path assets = assetFolder(cl);
    const std::filesystem::path font = app::findFontFile(assets, binFolder);
    // Made before the session and so destroyed after it. The sink below keeps a bare pointer to
    // this file, which would dangle if the session could still log once the file was gone.
    const std::unique_ptr<app::LogFile> logFile = openLogFile(cl);
    // value_or evaluates its argument first, so defaultDataFolder runs even when a data folder was
    // given.
    const std::filesystem::path data = cl.dataFolder.value_or(app::defaultDataFolder());
    app::GameSession session({assets, data, cl.phonePlatform ? engine::Platform::Android : engine::Platform::Desktop});
    showErrors(session);
    if (logFile) {
        session.runtime().log().addSink(
            [file = logFile.get()](engine::LogLevel level, std::string_view text) { file->write(level, text); });
    }
    // The window comes before session.start: if none can be made, the constructor throws and the
    // game is never started.
    app::WindowGame game(session, windowOptions(cl), {font, cl.screenshots, true, nullptr});
    session.start(std::nullopt);
    return game.play();
}
#endif

// Unlike a scenario, which falls back to a temporary folder, autoplay falls back to the default
// data folder, so its progress is still there for the next run.
int runAutoplay(const app::CommandLine& cl) {
    const std::filesystem::path data = cl.dataFolder.value_or(app::defaultDataFolder());
    app::GameSession session({assetFolder(cl), data, engine::Platform::Android});
    showErrors(session);
    std::cout << "autoplay: progress kept in " << (data / "prefs.db").string() << "\n";
    app::AutoplayOptions options;
    options.firstLevel = cl.firstLevel;
    options.lastLevel = cl.lastLevel;
    options.vehicle = cl.vehicle;
    return app::runAutoplay(session, options, std::cout);
}

} // namespace

int main(int argc, char** argv) {
    // Set before anything else because the asset and font searches start from it. argv[0] is read
    // only when argc says it exists.
    binFolder = app::executableFolder(argc > 0 ? argv[0] : nullptr);
    app::CommandLine cl;
    try {
        cl = app::parseCommandLine(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "drive: " << e.what() << "\n" << app::kShortUsage;
        return 2;
    }
    // Help and version are answered before the display is probed or any file is looked for, so
    // they work on a machine with neither.
    if (cl.help) {
        std::cout << app::kUsage;
        return 0;
    }
    if (cl.version) {
#ifdef DRIVE_WITH_WINDOW
        std::cout << app::versionText(platform::sdlVersion());
#else
        std::cout << app::versionText(std::nullopt);
#endif
        return 0;
    }
    try {
        // Holds the reason no window can be used; empty means one can, or that nobody asked
        // because the run is headless. That is why the tests below look at cl.headless as well.
        std::optional<std::string> noDisplay;
#ifdef DRIVE_WITH_WINDOW
        if (!cl.headless) noDisplay = platform::videoUnavailableReason();
#else
        noDisplay = "this build has no window front end";
#endif
        // Tested before the plain headless case: a scenario combined with headless plays the
        // scenario, not the autoplay.
        if (cl.scenario) {
            if (noDisplay && !cl.headless)
                std::cerr << "drive: no display (" << *noDisplay << "); running the scenario headless\n";
            return runScenarioFile(cl, !cl.headless && !noDisplay);
        }
        if (cl.headless) return runAutoplay(cl);
        if (noDisplay) {
            std::cout << "drive: no display (" << *noDisplay << "); playing the headless autoplay\n";
            return runAutoplay(cl);
        }
#ifdef DRIVE_WITH_WINDOW
        // Reached only with a usable display. In a build without the window noDisplay is always
        // set, so one of the returns above has already been taken.
        return runWindow(cl);
#endif
    } catch (const app::BadCommandLine& e) {
        // Handlers are tried in order, so the specific ones stand before std::exception, which
        // would otherwise take whatever derives from it and lose the separate status and wording.
        // A log file that cannot be written arrives here, long after parsing.
        std::cerr << "drive: " << e.what() << "\n";
        return 2;
    } catch (const app::MissingFile& e) {
        std::cerr << "drive: " << e.what() << "\n";
        return 3;
    } catch (const levels::ContentFileError& e) {
        std::cerr << "drive: bad game content: " << e.what() << "\n";
        return 3;
    } catch (const std::exception& e) {
        std::cerr << "drive: " << e.what() << "\n";
        return 3;
    }
}
