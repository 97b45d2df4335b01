/*
 * Feeds single scenario lines through a command table and keeps the run's state between them. Each
 * call parses its text, finds the command, checks stage and arguments, and only then runs it
 * against the shared context. Problems come back as a status and a message, and a line refused by
 * a check has not touched the game.
 */
#include "LineRunner.h"

#include "engine/Runtime.h"
#include "scenario/BuiltinCommands.h"
#include "scenario/Output.h"
#include "scenario/Script.h"

#include <fmt/format.h>

namespace monkey {

using scenario::Stage;

// The context is given output_, so the output must exist before it.
LineRunner::LineRunner(scenario::Host& host, std::ostream& out) : host_(host) {
    scenario::addBuiltinCommands(table_);
    host.addCommands(table_);
    output_ = scenario::Output::listenToLog(out, host.runtime());
    context_ = std::make_unique<scenario::RunContext>(host, output_, false);
}

LineRunner::~LineRunner() = default;

// The checks a whole file gets before it runs, for one line, in the same order.
LineResult LineRunner::run(const std::string& text) {
    // Counted before parsing, so bad and blank lines advance it too, and the number is at least 1
    // when a start line stores it.
    ++lineNumber_;
    scenario::Script script;
    try {
        script = scenario::Script::parse(text);
    } catch (const scenario::ScriptError& e) {
        return {2, e.what()};
    }
    // Text that parses to no line counts as success; otherwise the first parsed line alone is run.
    if (script.lines().empty()) return {};
    const scenario::Line& line = script.lines().front();
    const auto match = table_.find(line.words);
    if (!match) return {2, fmt::format("unknown command \"{}\"", line.words.front().text)};
    const scenario::Command& command = *match->command;
    if (command.stage == Stage::Setup && started()) return {2, match->name + " is a set-up command"};
    if (command.stage == Stage::Start && started()) return {2, "start was given already"};
    if (command.stage == Stage::Play && !started()) return {2, match->name + " needs start before it"};
    // Drops the words of the command's name: with nameWords 2, a line of five words leaves three
    // arguments.
    const scenario::Args args = scenario::Args(line.words).subspan(match->nameWords);
    if (args.size() < command.minArgs || args.size() > command.maxArgs)
        return {2, "wrong number of arguments; usage: " + command.usage};
    if (command.check)
        if (auto why = command.check(args, scenario::CheckContext{host_, host_.runtime()})) return {2, *why};
    // Set before the command runs, so a start that throws still counts as given and a second one
    // is refused.
    if (command.stage == Stage::Start) startLine_ = lineNumber_;

    try {
        command.run(args, *context_);
    } catch (const scenario::CommandFailure& e) {
        return {e.status(), e.what()};
    } catch (const std::exception& e) {
        return {3, std::string("the game failed: ") + e.what()};
    }
    return {};
}

void LineRunner::finish() { output_->prefs(host_.runtime().store()); }

} // namespace monkey
