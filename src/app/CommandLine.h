#pragma once
// The command line of `drive`.
#include <filesystem>
#include <optional>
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
    int lastLevel = 30;
    std::optional<int> vehicle;
    bool help = false;
    // The window.
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    std::vector<ScreenshotRequest> screenshots;
};

// Throws std::invalid_argument with a message naming the option.
CommandLine parseCommandLine(int argc, const char* const argv[]);

extern const char* const kUsage;

} // namespace app
