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
    double seconds = 10.0; // how long a plain headless run plays
    bool help = false;
};

// Throws std::invalid_argument with a message naming the option.
CommandLine parseCommandLine(int argc, const char* const argv[]);

extern const char* const kUsage;

} // namespace app
