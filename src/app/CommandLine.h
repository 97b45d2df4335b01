#pragma once
// The command line of `drive`.
#include "core/Levels.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// `--screenshot-at SECONDS FILE.png`: what is on screen once the game has run that long.
struct ScreenshotRequest {
    double seconds = 0.0;
    std::filesystem::path file;
};

struct CommandLine {
    bool headless = false;
    bool trace = false;
    std::optional<std::filesystem::path> scenario;
    std::optional<std::filesystem::path> dataFolder;
    std::optional<std::filesystem::path> assetFolder;
    bool autoplay = false;
    int firstLevel = 1;
    int lastLevel = core::kLevelCount;
    std::optional<int> vehicle;
    std::optional<std::filesystem::path> logFile;
    bool help = false;
    bool version = false;
    // The window.
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    // What the window plays as: the desktop (Escape, Menu and Home are the
    // keyboard's), or a phone emulated for testing (Escape is Back, the mouse a finger).
    bool phonePlatform = false;
    std::vector<ScreenshotRequest> screenshots;
};

// An option found wrong once the run has begun (a --log file that cannot be
// written): reported as a bad command line.
class BadCommandLine : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Throws std::invalid_argument with a message naming the option.
CommandLine parseCommandLine(int argc, const char* const argv[]);

extern const char* const kUsage;
// The synopsis alone, printed after a bad command line.
extern const char* const kShortUsage;

} // namespace app
