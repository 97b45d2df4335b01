#pragma once
// Runs scenario lines one at a time through the scenario runner's own command
// table and run context, so that random play can choose each line from the
// game's state and check the game between lines. A line means exactly what it
// means in a file: the same commands, argument checks and stages, so a list
// of lines that ran here is a scenario file that `drive` runs the same way.
#include "scenario/CommandTable.h"
#include "scenario/Host.h"
#include "scenario/RunContext.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace scenario {
class Output;
}

namespace monkey {

struct LineResult {
    // 0, or the exit status a scenario file would end with at this line:
    // 1 an expectation or a drive goal not met, 2 a bad line, 3 the game threw.
    int status = 0;
    std::string message; // what the runner would print after "FILE:LINE: "
};

class LineRunner {
public:
    // The game's log goes to `out` in the runner's format.
    LineRunner(scenario::Host& host, std::ostream& out);
    ~LineRunner();
    LineRunner(const LineRunner&) = delete;
    LineRunner& operator=(const LineRunner&) = delete;

    LineResult run(const std::string& line);
    bool started() const { return startLine_ > 0; }
    // The "prefs" line, once at the end.
    void finish();

private:
    scenario::Host& host_;
    scenario::CommandTable table_;
    std::shared_ptr<scenario::Output> output_;
    std::unique_ptr<scenario::RunContext> context_;
    int lineNumber_ = 0;
    int startLine_ = 0;
};

} // namespace monkey
