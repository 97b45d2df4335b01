#pragma once
// The command line of `drive`.
#include <filesystem>
#include <optional>
#include <string>

namespace app {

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
};

// Throws std::invalid_argument with a message naming the option.
CommandLine parseCommandLine(int argc, const char* const argv[]);

extern const char* const kUsage;

} // namespace app
