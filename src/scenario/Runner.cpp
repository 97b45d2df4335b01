/*
 * Runs a script in two passes: every line is first matched to a command and checked into a list of
 * steps, then the steps run in order until one fails. A script error returns before the output
 * starts listening and before any command runs, so a bad last line stops the first one too. Once
 * steps have begun, a CommandFailure or a standard exception still leads to the closing prefs
 * line. Steps only point into the script and the command table, so both must stay alive and
 * unchanged until the last step has run.
 */
#include "scenario/Runner.h"

#include "engine/Runtime.h"
#include "engine/TextFile.h"
#include "scenario/BuiltinCommands.h"
#include "scenario/CommandTable.h"
#include "scenario/ExitStatus.h"
#include "scenario/Output.h"
#include "scenario/RunContext.h"
#include "scenario/Script.h"

#include <fmt/format.h>
#include <fstream>
#include <ostream>
#include <sstream>

namespace scenario {

namespace {

using exit_status::kGameFailed;
constexpr int kBadScript = exit_status::kBadInput;

// A checked line, ready to run.
struct Step {
    int line;
    const Command* command;
    Args args;
};

// An empty string means the line may stand here; Stage::Any matches no case and so passes
// anywhere.
std::string stageError(const std::string& name, Stage stage, bool started, int startLine) {
    if (stage == Stage::Setup && started)
        return fmt::format("{} is a set-up command: it must come before start (line {})", name, startLine);
    if (stage == Stage::Start && started) return fmt::format("start was given already (line {})", startLine);
    if (stage == Stage::Play && !started) return fmt::format("{} needs start before it", name);
    return {};
}

// Throws ScriptError at the first line that does not fit its command.
std::vector<Step> checkScript(const Script& script, const CommandTable& table, Host& host) {
    const CheckContext context{host, host.runtime()};
    std::vector<Step> steps;
    int startLine = 0;
    for (const Line& line : script.lines()) {
        const auto match = table.find(line.words);
        if (!match) {
            const std::vector<Word>& w = line.words;
            // For an unknown two-word name the message shows both words: "expect foo" is reported
            // whole, while "foo bar" is reported as "foo".
            const bool group = !w[0].quoted && table.isGroup(w[0].text) && w.size() > 1;
            throw ScriptError(line.number,
                              fmt::format("unknown command \"{}\"", group ? w[0].text + " " + w[1].text : w[0].text));
        }
        const Command& command = *match->command;
        // startLine doubles as the started flag: 0 means no start has been seen yet.
        if (auto why = stageError(match->name, command.stage, startLine > 0, startLine); !why.empty())
            throw ScriptError(line.number, why);
        // Set only after the stage test, or the first start would be refused as a repeat of
        // itself.
        if (command.stage == Stage::Start) startLine = line.number;

        // "key hold Escape 2" matches a two-word name, so two arguments remain: Escape and 2.
        const Args args = Args(line.words).subspan(match->nameWords);
        // The count must be tested before the command's check, because checks index args directly;
        // checkDrag reads args[4], for example.
        if (args.size() < command.minArgs || args.size() > command.maxArgs)
            throw ScriptError(line.number, fmt::format("wrong number of arguments; usage: {}", command.usage));
        if (command.check)
            if (auto why = command.check(args, context)) throw ScriptError(line.number, *why);
        steps.push_back({line.number, &command, args});
    }
    return steps;
}

} // namespace

int runScenarioText(std::string_view text, std::string_view fileName, Host& host, const RunOptions& options,
                    std::ostream& out, std::ostream& err) {
    CommandTable table;
    addBuiltinCommands(table);
    // Added after the built-in commands, so a host command with the same name replaces the
    // built-in one.
    host.addCommands(table);

    Script script;
    std::vector<Step> steps; // their arguments point into `script`
    try {
        // Stored in the outer variable before checking, because the steps' arguments view its
        // words and are used after this block.
        script = Script::parse(text);
        steps = checkScript(script, table, host);
    } catch (const ScriptError& e) {
        err << fmt::format("{}:{}: {}\n", fileName, e.line(), e.what());
        return kBadScript;
    }

    engine::Runtime& runtime = host.runtime();
    const std::shared_ptr<Output> output = Output::listenToLog(out, runtime);
    RunContext context(host, output, options.trace);
    int status = exit_status::kOk;
    for (const Step& step : steps) {
        // CommandFailure is itself a std::exception, so its handler must come first, or its own
        // status would be lost to kGameFailed.
        try {
            step.command->run(step.args, context);
        } catch (const CommandFailure& e) {
            err << fmt::format("{}:{}: {}\n", fileName, step.line, e.what());
            status = e.status();
        } catch (const std::exception& e) {
            err << fmt::format("{}:{}: the game failed: {}\n", fileName, step.line, e.what());
            status = kGameFailed;
        }
        if (status != exit_status::kOk) break;
    }
    output->prefs(runtime.store());
    // The trace sink holds a reference to the output and to the sink set before it; clearing it
    // lets both go.
    runtime.trace().setSink({});
    return status;
}

int runScenario(const std::filesystem::path& file, Host& host, const RunOptions& options, std::ostream& out,
                std::ostream& err) {
    std::string text;
    try {
        text = engine::readWholeFile(file, kMaxScriptBytes);
    } catch (const engine::FileReadError& e) {
        err << fmt::format("{}: {}\n", file.string(), e.what());
        return kBadScript;
    }
    return runScenarioText(text, file.string(), host, options, out, err);
}

} // namespace scenario
