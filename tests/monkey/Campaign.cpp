/*
 * Plays generated game sessions, one child process per seed, and turns a failing one into a
 * shorter list of lines that breaks the same rule. What a seed's child learns comes back through
 * files in the output directory and its wait status: the list it wrote as it went, and a report of
 * string keys and values. Playing a seed and replaying a list both go through Play::step, so a
 * stored list can stand in for the generator. Failures are collected while seeds run and shrunk
 * only after that loop ends, so a failing seed's .partial file must survive until then. A plain
 * replay of one list runs in the calling process instead.
 */
#include "Campaign.h"

#include "Child.h"
#include "Generator.h"
#include "Play.h"
#include "Shrink.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <chrono>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

namespace monkey {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty list, just as an empty file does; a caller that must
// tell them apart has to check first, as runReplay does.
Lines readLines(const fs::path& file) {
    Lines lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// The keys written here are the ones runSeeds adds up and compares by name, so a renamed or
// dropped key has to change there too. Playing and replaying both fill them in through this
// function, which makes their counts comparable.
void addCoverage(Report& report, const Coverage& c, Play& play) {
    report["gameplay_starts"] = std::to_string(c.gameplayStarts);
    report["completions"] = std::to_string(c.completions);
    report["failures"] = std::to_string(c.failures);
    report["ad_shows"] = std::to_string(c.adShows);
    report["payouts"] = std::to_string(c.payouts);
    report["grants"] = std::to_string(c.grants);
    report["frames"] = std::to_string(play.runtime().time().frameCount);
}

// `line` counts from 1, so it is also the length of the list up to and including the line that
// broke the rule. shrinkFailure relies on that when it cuts the list.
void addViolation(Report& report, const Violation& v, std::size_t line) {
    report["rule"] = v.rule;
    report["message"] = v.message;
    report["line"] = std::to_string(line);
}

// The set-up lines, then `events` generated ones, each written to `partial` before it runs.
Report playSeed(const Options& o, unsigned seed, const fs::path& partial) {
    std::ofstream list(partial);
    Generator generator(seed);
    Play play(o.assets);
    std::size_t index = 0;
    Report report;
    auto run = [&](const std::string& line) {
        // The flush matters: text still in the stream's buffer would be lost if the step killed
        // the process, and the list would lack the very line that did it.
        list << line << '\n' << std::flush;
        // Counted before the step, so when the step fails `index` is already the 1-based number of
        // the failing line, set-up lines included.
        ++index;
        return play.step(line);
    };
    bool ok = true;
    for (const std::string& line : generator.setup())
        if (!(ok = run(line))) break;
    long events = 0;
    // Each line is generated from the state the previous one left behind, so the list cannot be
    // drawn up in advance. The event that breaks a rule is still counted, as the increment runs
    // before `ok` is tested again.
    for (; ok && events < o.events; ++events) ok = run(generator.next(play.runtime(), play.watch()));
    report["events"] = std::to_string(events);
    addCoverage(report, play.watch().coverage(), play);
    if (play.violation()) addViolation(report, *play.violation(), index);
    return report;
}

// Runs `lines` and reports the first broken rule, and which lines ended short.
Report replayLines(const Options& o, const Lines& lines) {
    Play play(o.assets);
    Report report;
    std::string shortLines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Ran ran = Ran::Fully;
        const bool ok = play.step(lines[i], &ran);
        // These are indices from 0, unlike the reported line number: if the first and fourth lines
        // end short, the text is "0 3 ".
        if (ran == Ran::Short) shortLines += fmt::format("{} ", i);
        if (!ok) {
            addViolation(report, *play.violation(), i + 1);
            break;
        }
    }
    report["short"] = shortLines;
    addCoverage(report, play.watch().coverage(), play);
    return report;
}

// `shortLines` holds indices into `lines` from 0. `originalLength` is the length after the cut at
// the failing line, not that of everything the seed played.
void writeScenario(const fs::path& file, unsigned seed, const Lines& lines, const Report& found,
                   std::size_t originalLength, const std::set<std::size_t>& shortLines) {
    std::ofstream out(file);
    out << fmt::format("# drive_monkey, seed {}: {} lines shrunk to {}.\n", seed, originalLength, lines.size());
    // A crash names no line: it came during the last one the child wrote down.
    const std::string line = found.contains("line") ? found.at("line") : std::to_string(lines.size());
    out << fmt::format("# Broken rule \"{}\" at line {} of the list: {}\n", found.at("rule"), line,
                       found.at("message"));
    out << "# With the checks: drive_monkey --replay FILE; the game alone: drive --headless --scenario FILE\n";
    for (std::size_t i = 0; i < lines.size(); ++i)
        out << lines[i] << (shortLines.contains(i) ? "  # ended short: drive stops here, drive_monkey goes on" : "")
            << '\n';
}

// Keeps a failing seed's report until the other seeds are done and shrinking can start.
struct Failure {
    unsigned seed;
    Report report;
};

// Shrinks a failing list (`found` is what it broke) and writes it to `file`.
void shrinkFailure(const Options& o, unsigned seed, Lines lines, const Report& found, const fs::path& file) {
    // Lines after the failing one never ran, so they go first: with 500 lines and line "37", the
    // first 37 stay and the last of them is the one that failed. Without a line number the whole
    // list is kept.
    if (found.contains("line")) lines.resize(std::min(lines.size(), std::stoul(found.at("line"))));
    const std::string rule = found.at("rule");
    const fs::path trialReport = fs::path(file) += ".trial";
    // The game's own rules may break with other numbers as the list shrinks;
    // a failure of another kind must keep its very message, or shrinking
    // would wander off to a different failure.
    const bool byMessage = rule == "line-failed" || rule == "game-failed" || rule == "crash" || rule == "exit";
    // A candidate that breaks another rule counts as not failing, so shrinking stays with the
    // failure it was given. Each trial uses the same report file, so trials must not overlap.
    auto fails = [&](const Lines& candidate) {
        const Report r = inChild(trialReport, true, [&] { return replayLines(o, candidate); });
        return r.contains("rule") && r.at("rule") == rule && (!byMessage || r.at("message") == found.at("message"));
    };
    const std::size_t original = lines.size();
    std::cout << fmt::format("seed {}: shrinking {} lines (rule \"{}\")\n", seed, original, rule) << std::flush;
    // Shrinking needs a list that fails to begin with; one that does not is still written out, at
    // full length.
    if (!fails(lines)) {
        std::cout << fmt::format("seed {}: the list does not fail again when replayed: kept as it is\n", seed);
    } else {
        const ShrinkResult shrunk = shrink(lines, fails, o.shrinkTests);
        std::cout << fmt::format("seed {}: {} lines after {} trials{}\n", seed, shrunk.lines.size(), shrunk.tests,
                                 shrunk.complete ? "" : " (budget spent; not minimal)");
        lines = shrunk.lines;
    }
    // Dropping lines shifts the positions of the rest, so the final list is replayed once more to
    // get the failing line and the short lines that belong to it. If that run breaks nothing, the
    // first report is used for the header.
    const Report last = inChild(trialReport, true, [&] { return replayLines(o, lines); });
    std::set<std::size_t> shortLines;
    std::istringstream marks(last.contains("short") ? last.at("short") : "");
    for (std::size_t i; marks >> i;) shortLines.insert(i);
    writeScenario(file, seed, lines, last.contains("rule") ? last : found, original, shortLines);
    fs::remove(trialReport);
}

// The lines of a written-out list, without its comments.
Lines scenarioLines(const fs::path& file) {
    Lines lines;
    for (std::string line : readLines(file)) {
        if (line.starts_with("#")) continue;
        // Takes off the note writeScenario puts after a short line, from its two leading spaces
        // on, so that the step gets the line as first played.
        if (const auto mark = line.find("  # "); mark != std::string::npos) line.resize(mark);
        lines.push_back(line);
    }
    return lines;
}

} // namespace

int runSeeds(const Options& o) {
    fs::create_directories(o.out);
    const auto begin = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(); };
    std::map<pid_t, unsigned> running;
    std::vector<Failure> failures;
    std::map<std::string, long> total;
    unsigned next = o.firstSeed, done = 0;

    auto startSeed = [&](unsigned seed) {
        const fs::path partial = o.out / fmt::format("seed-{}.partial", seed);
        const fs::path report = o.out / fmt::format("seed-{}.report", seed);
        running[startChild(report, false, [&] { return playSeed(o, seed, partial); })] = seed;
    };

    for (;;) {
        // The time limit only stops new seeds from starting; those already running are waited for.
        // Seeds start in ascending order without gaps, which the range in the summary relies on.
        while (static_cast<int>(running.size()) < o.jobs && next <= o.lastSeed &&
               (o.timeLimit <= 0 || elapsed() < o.timeLimit))
            startSeed(next++);
        if (running.empty()) break;
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) break;
        // `at` throws for a pid that is not in the map, so a child started for any other purpose
        // must have been reaped before control returns to this waitpid.
        const unsigned seed = running.at(pid);
        running.erase(pid);
        ++done;
        Report report = judge(readReport(o.out / fmt::format("seed-{}.report", seed)), status);
        // Failing seeds count towards the totals too. A child that died may have left no counts,
        // hence the test for each key.
        for (const char* key :
             {"events", "frames", "gameplay_starts", "completions", "failures", "ad_shows", "payouts", "grants"})
            if (report.contains(key)) total[key] += std::stol(report.at(key));
        if (!report.contains("rule") && o.verifyReplay) {
            // The list alone must give the same play: what a written-out file relies on.
            const fs::path partial = o.out / fmt::format("seed-{}.partial", seed);
            const Report again = inChild(o.out / fmt::format("seed-{}.trial", seed), false,
                                         [&] { return replayLines(o, readLines(partial)); });
            // The number of events is not compared, because replayLines does not report it.
            for (const char* key :
                 {"frames", "gameplay_starts", "completions", "failures", "ad_shows", "payouts", "grants"})
                if (!again.contains(key) || again.at(key) != report.at(key)) {
                    // This rule comes from the comparison, not from a step, and has no line
                    // number, so shrinkFailure starts from the whole list.
                    report["rule"] = "replay";
                    report["message"] = fmt::format("replaying the list gave {} {}, not {}", key,
                                                    again.contains(key) ? again.at(key) : "nothing", report.at(key));
                    break;
                }
            fs::remove(o.out / fmt::format("seed-{}.trial", seed));
        }
        if (report.contains("rule")) {
            std::cout << fmt::format("seed {}: rule \"{}\" broken: {}\n", seed, report.at("rule"),
                                     report.at("message"));
            failures.push_back({seed, report});
        } else if (!o.keep) {
            // The list may go only now, since the check above reads it back.
            fs::remove(o.out / fmt::format("seed-{}.partial", seed));
            fs::remove(o.out / fmt::format("seed-{}.report", seed));
        }
        if (o.verbose)
            std::cout << fmt::format(
                "seed {}: {} events, {} frames, {} levels entered, {} completed, {} failed, "
                "{} ad shows, {} payouts, {} grants\n",
                seed, report["events"], report["frames"], report["gameplay_starts"], report["completions"],
                report["failures"], report["ad_shows"], report["payouts"], report["grants"]);
        else if (done % 50 == 0)
            std::cout << fmt::format("... {} seeds, {} events, {:.0f} s\n", done, total["events"], elapsed());
        std::cout.flush();
    }

    // Taken before shrinking starts, so the time printed covers only the seeds.
    const double seconds = elapsed();
    std::cout << fmt::format(
        "drive_monkey: seeds {}-{}: {} events, {} frames ({:.0f} s of play), {} levels entered, "
        "{} completed, {} failed, {} full-screen ad shows, {} payouts, {} grants; {} broken "
        "rules; {:.1f} s\n",
        o.firstSeed, o.firstSeed + done - 1, total["events"], total["frames"],
        static_cast<double>(total["frames"]) / 60.0, total["gameplay_starts"], total["completions"], total["failures"],
        total["ad_shows"], total["payouts"], total["grants"], failures.size(), seconds);
    // Failures are shrunk one after another. The exit status stays 1 even if a list does not fail
    // again when replayed.
    for (const Failure& f : failures) {
        const fs::path file = o.out / fmt::format("seed-{}.scenario", f.seed);
        shrinkFailure(o, f.seed, readLines(o.out / fmt::format("seed-{}.partial", f.seed)), f.report, file);
        std::cout << fmt::format("seed {}: reproduce with drive_monkey --replay {}\n", f.seed, file.string());
    }
    return failures.empty() ? 0 : 1;
}

// Shrinks a written-out list further (with a larger budget, say).
int runShrink(const Options& o) {
    const Lines lines = scenarioLines(*o.shrink);
    // The list is replayed first to learn which rule it breaks, as the comments in the file are
    // dropped on reading. The suffix is added to a copy of the path, so the option keeps its
    // value.
    const Report found = inChild(fs::path(*o.shrink) += ".trial", false, [&] { return replayLines(o, lines); });
    if (!found.contains("rule")) {
        std::cout << o.shrink->string() << ": every rule holds; nothing to shrink\n";
        return 0;
    }
    // The input is left as it is: seed-7.scenario gives seed-7.shrunk.scenario beside it.
    const fs::path file = fs::path(*o.shrink).replace_extension(".shrunk.scenario");
    // The seed is not read back from the file, so 0 stands in its place in the messages and the
    // new header.
    shrinkFailure(o, 0, lines, found, file);
    std::cout << fmt::format("written to {}\n", file.string());
    return 1;
}

int runReplay(const Options& o) {
    // Opened only to see whether it can be read; otherwise a missing file would pass as a list of
    // 0 lines in which every rule held. Status 2 keeps this apart from a broken rule.
    std::ifstream in(*o.replay);
    if (!in) {
        std::cerr << "drive_monkey: " << o.replay->string() << " cannot be read\n";
        return 2;
    }
    const Lines lines = scenarioLines(*o.replay);
    // Played in this process, not in a child, so the game's log can go straight to standard
    // output, and a crash ends the program itself.
    Play play(o.assets, o.log ? &std::cout : nullptr);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (play.step(lines[i])) continue;
        std::cout << fmt::format("{}:{}: rule \"{}\" broken: {}\n", o.replay->string(), i + 1, play.violation()->rule,
                                 play.violation()->message);
        return 1;
    }
    const Coverage& c = play.watch().coverage();
    std::cout << fmt::format("{}: {} lines, every rule held ({} payouts, {} grants)\n", o.replay->string(),
                             lines.size(), c.payouts, c.grants);
    return 0;
}

} // namespace monkey
