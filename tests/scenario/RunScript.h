#pragma once
// Runs a script in memory against a fresh FakeHost and keeps what it printed.
#include "FakeGame.h"
#include "scenario/Runner.h"

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace scenario::test {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
    std::unique_ptr<FakeHost> host; // the game as the run left it
};

inline RunResult runScript(std::string_view script, RunOptions options = {},
                           std::function<void(CommandTable&)> extraCommands = {}) {
    RunResult result;
    result.host = std::make_unique<FakeHost>();
    result.host->extraCommands = std::move(extraCommands);
    std::ostringstream out, err;
    result.status = runScenarioText(script, "test.scenario", *result.host, options, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

} // namespace scenario::test
