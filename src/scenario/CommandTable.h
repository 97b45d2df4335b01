#pragma once
// The commands a scenario may use, by name. The runner fills in the built-in
// ones and the game adds its own (Host::addCommands). Every line of a script
// is checked against its command before anything runs; only then do the
// commands run, in order.
#include "scenario/Script.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

namespace scenario {

class Host;
class RunContext;

// The words after the command's name.
using Args = std::span<const Word>;

// Where a command may stand in a script.
enum class Stage {
    Setup, // before `start` only
    Start, // `start` itself: once
    Play,  // after `start` only
    Any,
};

// What a check may look at: the game as it stands before anything has run.
struct CheckContext {
    Host& host;
    engine::Runtime& runtime;
};

// The reason a line is bad, or nothing when it is fine.
using CheckResult = std::optional<std::string>;

struct Command {
    std::string usage; // e.g. "wait SECONDS"; shown when the argument count is wrong
    std::size_t minArgs = 0;
    std::size_t maxArgs = 0;
    Stage stage = Stage::Play;
    // Optional: the checks beyond the argument count (kinds, ranges, names).
    std::function<CheckResult(Args, const CheckContext&)> check;
    // Runs a checked line. Throws CommandFailure (RunContext.h) to end the run.
    std::function<void(Args, RunContext&)> run;
};

class CommandTable {
public:
    // `name` is one word ("wait") or two ("expect text"); adding a name again replaces it.
    void add(std::string name, Command command);

    struct Match {
        std::string name;
        const Command* command;
        std::size_t nameWords; // 1 or 2: where the arguments begin
    };
    // The command a line names: its first two words when they name one, else its first word.
    std::optional<Match> find(std::span<const Word> words) const;
    // Whether `word` begins some two-word name ("expect", "key").
    bool isGroup(std::string_view word) const;

private:
    std::map<std::string, Command, std::less<>> commands_;
};

} // namespace scenario
