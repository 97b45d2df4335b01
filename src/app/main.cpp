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
#include "engine/FolderLock.h"
#include "engine/PrefStore.h"
#include "levels/ContentError.h"
#include "scenario/ExitStatus.h"
#include "scenario/RunContext.h"
#include "scenario/Runner.h"
#ifdef DRIVE_WITH_WINDOW
#include "app/WindowGame.h"
#include "platform/PageNotices.h"
#include "platform/SdlSubsystems.h"
#include "platform/SdlVersion.h"
#include "platform/SoftwareRendererThreads.h"
#endif

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>

namespace exit_status = scenario::exit_status;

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

// The game's own errors still show; its ordinary log would drown the run's own lines.
void showError(engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) std::cerr << "drive: " << text << "\n";
}

// The folder the player named, else the default one (only then is HOME needed),
// spelled one way: every spelling of a folder then behaves alike.
std::filesystem::path chosenDataFolder(const app::CommandLine& cl) {
    return (cl.dataFolder ? *cl.dataFolder : app::defaultDataFolder()).lexically_normal();
}

// The run ended, but some of its progress is not on disk (a full disk, a folder
// that cannot be written); the last line says how much.
int withProgressSaved(app::GameSession& session, int status) {
    engine::PrefStore& store = session.runtime().store();
    store.endFrame(); // one last try
    auto unsaved = store.unsaved();
    if (unsaved.empty()) return status;
    // The progress a player counts first.
    const auto rank = [](const std::string& key) { return key == "LevelCompleted" ? 0 : key == "Cash" ? 1 : 2; };
    std::stable_sort(unsaved.begin(), unsaved.end(),
                     [&](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
    std::string values;
    constexpr std::size_t kNamed = 4;
    for (std::size_t i = 0; i < unsaved.size() && i < kNamed; ++i)
        values += fmt::format("{}{} {}", i > 0 ? ", " : "", unsaved[i].first, unsaved[i].second);
    if (unsaved.size() > kNamed) values += fmt::format(" and {} more", unsaved.size() - kNamed);
    const std::string where =
        store.file().empty() ? std::string("kept only in memory") : fmt::format("not in \"{}\"", store.file().string());
    std::cout.flush();
    std::cerr << fmt::format("drive: progress not saved: {} {} ({}) {}; they are lost at exit\n", unsaved.size(),
                             unsaved.size() == 1 ? "value" : "values", values, where);
    return status == exit_status::kOk ? exit_status::kProgressNotSaved : status;
}

int runScenarioFile(const app::CommandLine& cl, bool window) {
    const std::string script = app::readScenarioFile(*cl.scenario);
    const std::string name = cl.scenario->string();
    std::optional<app::TemporaryFolder> temporary;
    std::filesystem::path data;
    if (cl.dataFolder)
        data = chosenDataFolder(cl);
    else
        data = temporary.emplace().path();
    app::GameSession session({assetFolder(cl), data, engine::Platform::Android});
    scenario::RunOptions options;
    options.trace = cl.trace;
    if (!window) {
        const int status = scenario::runScenarioText(script, name, session, options, std::cout, std::cerr);
        if (cl.screenshots.empty()) return status;
        std::cerr << "drive: no screenshots without a window\n";
        return status == exit_status::kOk ? exit_status::kNoScreenshot : status;
    }
#ifdef DRIVE_WITH_WINDOW
    app::WindowGame game(session, windowOptions(cl),
                         {app::findFontFile(assetFolder(cl), binFolder), cl.screenshots, false, nullptr});
    session.setFrameObserver([&game] {
        if (!game.drawScriptedFrame())
            throw scenario::CommandFailure(exit_status::kGameFailed, "the window was closed");
    });
    const int status = scenario::runScenarioText(script, name, session, options, std::cout, std::cerr);
    for (const app::ScreenshotRequest& shot : game.pendingScreenshots())
        std::cerr << "drive: the run ended before " << shot.seconds << " s; " << shot.file.string() << " not written\n";
    return status == exit_status::kOk && !game.pendingScreenshots().empty() ? exit_status::kNoScreenshot : status;
#else
    return exit_status::kGameFailed;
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
            throw app::BadCommandLine(std::string("--log: ") + e.what());
        }
    }
    const std::optional<std::filesystem::path> file = app::defaultLogFile();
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
    const std::unique_ptr<app::LogFile> logFile = openLogFile(cl);
    app::SessionOptions options{
        assets, chosenDataFolder(cl), cl.phonePlatform ? engine::Platform::Android : engine::Platform::Desktop, {}};
    options.logSinks.emplace_back(showError);
    if (logFile) {
        options.logSinks.emplace_back(
            [file = logFile.get()](engine::LogLevel level, std::string_view text) { file->write(level, text); });
    }
    app::GameSession session(options);
    app::WindowGame game(session, windowOptions(cl), {font, cl.screenshots, true, nullptr});
    session.start(std::nullopt);
    return withProgressSaved(session, game.play());
}
#endif

// `data`: where progress is kept; `what`, said after the folder, why there.
int runAutoplay(const app::CommandLine& cl, const std::filesystem::path& data, std::string_view what = {}) {
    app::GameSession session({assetFolder(cl), data, engine::Platform::Android, {showError}});
    std::cout << "autoplay: progress kept in " << (data / "prefs.db").string() << what << "\n";
    app::AutoplayOptions options;
    options.firstLevel = cl.firstLevel;
    options.lastLevel = cl.lastLevel;
    options.vehicle = cl.vehicle;
    return withProgressSaved(session, app::runAutoplay(session, options, std::cout));
}

#if !(defined(__EMSCRIPTEN__) && defined(DRIVE_WITH_WINDOW))
// The autoplay in place of a window the machine cannot show: it never writes a
// store the player did not name, so without --data-dir it plays on a fresh
// temporary folder, as a scenario does. (A page never plays it.)
int runAutoplayForNoDisplay(const app::CommandLine& cl) {
    if (cl.dataFolder) return runAutoplay(cl, chosenDataFolder(cl));
    const app::TemporaryFolder temporary;
    return runAutoplay(cl, temporary.path(), " (a temporary folder: no --data-dir given)");
}
#endif

} // namespace

int main(int argc, char** argv) {
#ifdef DRIVE_WITH_WINDOW
    platform::limitSoftwareRendererThreads();
#endif
    binFolder = app::executableFolder(argc > 0 ? argv[0] : nullptr);
    app::CommandLine cl;
    try {
        cl = app::parseCommandLine(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "drive: " << e.what() << "\n" << app::kShortUsage;
        return exit_status::kBadInput;
    }
    if (cl.help) {
        std::cout << app::kUsage;
        return exit_status::kOk;
    }
    if (cl.version) {
#ifdef DRIVE_WITH_WINDOW
        std::cout << app::versionText(platform::sdlVersion());
#else
        std::cout << app::versionText(std::nullopt);
#endif
        return exit_status::kOk;
    }
    try {
        std::optional<std::string> noDisplay;
#ifdef DRIVE_WITH_WINDOW
        if (!cl.headless) noDisplay = platform::videoUnavailableReason();
#else
        noDisplay = "this build has no window front end";
#endif
        if (cl.scenario) {
            if (noDisplay && !cl.headless)
                std::cerr << "drive: no display (" << *noDisplay << "); running the scenario headless\n";
            return runScenarioFile(cl, !cl.headless && !noDisplay);
        }
        if (cl.headless) return runAutoplay(cl, chosenDataFolder(cl));
#if defined(__EMSCRIPTEN__) && defined(DRIVE_WITH_WINDOW)
        // A page without a display has no player to watch an autoplay, and it
        // would play through the progress kept in the browser: it says what is
        // missing and stops, the store untouched.
        if (noDisplay) {
            std::cerr << "drive: no display (" << *noDisplay << ")\n";
            platform::tellPageNoDisplay(*noDisplay);
            return exit_status::kGameFailed;
        }
        const int status = runWindow(cl);
        platform::tellPageGameEnded(status);
        return status;
#else
        if (noDisplay) {
            std::cout << "drive: no display (" << *noDisplay << "); playing the headless autoplay"
                      << (cl.dataFolder ? "" : " on a temporary folder, not your progress") << "\n";
            return runAutoplayForNoDisplay(cl);
        }
#ifdef DRIVE_WITH_WINDOW
        return runWindow(cl);
#endif
#endif
    } catch (const engine::FolderInUse& e) {
        std::cerr << "drive: " << e.what() << "; close that game first, or give another --data-dir\n";
        return exit_status::kGameFailed;
    } catch (const app::BadCommandLine& e) {
        std::cerr << "drive: " << e.what() << "\n";
        return exit_status::kBadInput;
    } catch (const app::MissingFile& e) {
        std::cerr << "drive: " << e.what() << "\n";
        return exit_status::kGameFailed;
    } catch (const levels::ContentFileError& e) {
        std::cerr << "drive: bad game content: " << e.what() << "\n";
        return exit_status::kGameFailed;
    } catch (const std::exception& e) {
        std::cerr << "drive: " << e.what() << "\n";
        return exit_status::kGameFailed;
    }
}
