#pragma once
// Runs a scenario script against a game: the commands, output lines and exit
// statuses of docs/scenario-format.md. The whole script is read and checked
// before anything runs.
//
// Exit statuses: 0 every command ran and every expectation held; 1 the first
// expectation that failed (the run stops there); 2 a bad script, found before
// anything ran (then nothing is printed on `out`), or an expectation the game
// cannot answer (a name several objects share), found when it runs; 3 the
// game threw while a command ran. Messages go to `err` as "FILE:LINE: …".
// Once the script has begun to run, `out` ends with the "prefs" line, after a
// failure too: the store is what a bug report needs most.
#include "scenario/Host.h"

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

namespace scenario {

// Scripts are a few kilobytes, random play's longest lists under a megabyte; a
// script is held in memory whole (for the check before the run), so a file past
// this is refused.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{4} << 20;

struct RunOptions {
    bool trace = false; // also print the engine's trace events
};

int runScenario(const std::filesystem::path& file, Host& host, const RunOptions& options, std::ostream& out,
                std::ostream& err);
// The same for a script in memory; `fileName` is what messages call it.
int runScenarioText(std::string_view script, std::string_view fileName, Host& host, const RunOptions& options,
                    std::ostream& out, std::ostream& err);

} // namespace scenario
