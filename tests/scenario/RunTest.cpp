// A run's output, time, set-up commands, calls between frames, the game's own
// commands, and the same output on every run.
#include "RunScript.h"

#include "engine/HeadlessDevice.h"
#include "scenario/Arguments.h"
#include "scenario/Lookups.h"
#include "scenario/RunContext.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <cstdio>

namespace scenario::test {
namespace {

// One second at 60 frames with tickEvery 30 gives ticks at frames 30 and 60, so at 0.500 and
// 1.000. The quotes escaped inside the second key have to come out escaped again in the JSON line.
constexpr const char* kTicking = R"(# set-up
config Counter.tickEvery 30
store Cash 100
store "Odd \"key\"" 1
start
wait 1
call Counter.oops
call Counter.save
)";

// What the game logs as an error is still output: the oops line lands in out, err stays empty and
// the status is 0.
TEST(Run, PrintsLogLinesWithRealTimeAndEndsWithTheStoreAsJson) {
    const RunResult r = runScript(kTicking);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "0.500\tinfo\ttick 30\n"
              "1.000\tinfo\ttick 60\n"
              "1.000\terror\toops\n"
              "prefs\t{\"Cash\":100,\"Odd \\\"key\\\"\":1,\"Saved\":0}\n");
}

TEST(Run, TraceLinesOnlyWithTheOptionAndNoneForTheSetUpStore) {
    const RunResult r = runScript(kTicking, RunOptions{.trace = true});
    EXPECT_EQ(r.status, 0);
    // Cash and the odd key are stored before start and leave no trace line, while Saved, written
    // by a call during play, does.
    EXPECT_EQ(r.out,
              "0.000\ttrace\tscene 0 Boot\n"
              "0.500\tinfo\ttick 30\n"
              "1.000\tinfo\ttick 60\n"
              "1.000\terror\toops\n"
              "1.000\ttrace\tpref Saved 0\n"
              "prefs\t{\"Cash\":100,\"Odd \\\"key\\\"\":1,\"Saved\":0}\n");
}

// The frame count is the seconds times 60, rounded to the nearest whole: 0.01 gives 0.6 and runs
// one frame, 0.008 gives 0.48 and runs none.
TEST(Run, WaitRunsSixtyFramesASecondRounded) {
    const struct {
        const char* seconds;
        std::uint64_t frames;
    } cases[] = {{"1.5", 90}, {"0", 0}, {"0.01", 1}, {"0.008", 0}, {"2", 120}};
    for (const auto& c : cases) {
        // Each count is checked twice, by the script through Counter.updates and by the test
        // through the runtime's own frame count, so a frame that skipped the update would show.
        const RunResult r =
            runScript(fmt::format("start\nwait {}\nexpect field Counter.updates {}\n", c.seconds, c.frames));
        EXPECT_EQ(r.err, "") << c.seconds;
        EXPECT_EQ(r.host->runtime().time().frameCount, c.frames) << c.seconds;
    }
    const RunResult frames = runScript("start\nframes 7\nframes 0\n");
    EXPECT_EQ(frames.host->runtime().time().frameCount, 7u);
}

// Three frames put the clock at 0.050, and it stays there because calls take no game time. Once
// Panel is hidden the same call reaches Spare, whose count of 0 shows that bump and add had
// changed only the panel's instance.
TEST(Run, ACallRunsAtOnceBetweenTwoFramesOnTheActiveInstance) {
    const RunResult r = runScript(R"(start
frames 3
call Counter.bump
call Counter.add 4
expect field Counter.count 5
expect field Counter.updates 3
call Counter.say
call Counter.hide
expect inactive Panel
call Counter.say        # no active one left: the first, Spare
)");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "0.050\tinfo\tpanel count 5\n0.050\tinfo\tspare count 0\nprefs\t{}\n");
    EXPECT_EQ(r.host->runtime().time().frameCount, 3u);
}

// The expect lines run straight after start, before any frame, so they see what set-up left
// behind. The integer 2 given for ratio must read back as 2.0. The clock command moves the hours
// while the log time stays at 0.000.
TEST(Run, SetUpCommandsGiveTheStateTheGameStartsWith) {
    const RunResult r = runScript(R"(platform desktop
static Counter.total 7
static Counter.ratio 2
config Counter.label "set up"
config Counter.armed true
start 1
expect static Counter.total 7
expect static Counter.ratio 2.0
expect scene Arena
expect field Counter.label "set up"
expect field Counter.armed true
call Counter.hours
clock 3.5
call Counter.hours
)");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.host->runtime().device().platform(), engine::Platform::Desktop);
    double first = 0, second = 0;
    // Both numbers must parse before they are subtracted, hence the ASSERT. Only the difference is
    // checked, with room for the rounding of the printed hours.
    ASSERT_EQ(std::sscanf(r.out.c_str(), "0.000\tinfo\thours %lf\n0.000\tinfo\thours %lf", &first, &second), 2)
        << r.out;
    EXPECT_NEAR(second - first, 3.5, 1e-3);
}

// Three centuries of nanoseconds would overflow the clock; it stops at one.
TEST(Run, TheClockMovesAtMostACenturyInAll) {
    // 876000 hours are 100 years of 365 days. The first command uses up the whole allowance, so
    // the second, and the third after start, add nothing: 490908 + 876000 = 1366908. Going past
    // the limit is no error.
    const RunResult r = runScript("clock 876000\nclock 876000\nstart\nclock 876000\ncall Counter.hours\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "0.000\tinfo\thours 1366908.0000\nprefs\t{}\n"); // 2026-01-01 12:00 UTC + 876000 h
}

TEST(Run, AnExceptionFromTheGameEndsTheRunWithStatus3) {
    const RunResult r = runScript("start\ncall Counter.crash\ncall Counter.say\n");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "test.scenario:2: the game failed: boom\n");
    EXPECT_EQ(r.out, "prefs\t{}\n");
}

// A game command that runs frames itself until something happens, as `drive` does.
void addUntilUpdates(CommandTable& table) {
    table.add("until-updates", {"until-updates N", 1, 1, Stage::Play,
                                [](Args a, const CheckContext&) { return needInteger(a[0], "N", 1); },
                                [](Args a, RunContext& context) {
                                    // The check function has already refused anything but an
                                    // integer, so the result can be dereferenced here without a
                                    // test.
                                    const auto wanted = *integerOf(a[0]);
                                    auto& counter = static_cast<Counter&>(liveInstance(context.runtime(), "Counter"));
                                    // The condition reads the counter through a reference taken
                                    // before the first frame, so the instance has to live through
                                    // all the frames run here.
                                    if (!context.framesUntil(60, [&] { return counter.updates >= wanted; }))
                                        RunContext::fail(fmt::format("expected {} updates within 60 frames, found {}",
                                                                     wanted, counter.updates));
                                }});
}

TEST(Run, TheGameAddsCommandsThatAreCheckedAndRunLikeTheBuiltInOnes) {
    const RunResult good = runScript("start\nuntil-updates 25\nexpect field Counter.updates 25\n", {}, addUntilUpdates);
    EXPECT_EQ(good.err, "");
    EXPECT_EQ(good.status, 0);

    const RunResult bad = runScript("start\nwait 1\nuntil-updates none\n", {}, addUntilUpdates);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "test.scenario:3: N must be an integer, not none\n");
    EXPECT_EQ(bad.host->runtime().time().frameCount, 0u);

    // One update per frame makes 61 just out of reach of the 60-frame limit; a script that is
    // valid but fails its expectation ends with 1, not 2.
    const RunResult late = runScript("start\nuntil-updates 61\n", {}, addUntilUpdates);
    EXPECT_EQ(late.status, 1);
    EXPECT_EQ(late.err, "test.scenario:2: expected 61 updates within 60 frames, found 60\n");
}

TEST(Run, TheSameScriptGivesTheSameOutputEveryTime) {
    constexpr const char* script = R"(config Counter.tickEvery 7
start
wait 0.75
drag 10 10 300 200 0.4
call Counter.save
call Counter.next
touches 2 0.3
key hold Menu 0.2
call Counter.oops
wait 1
)";
    const RunResult first = runScript(script, RunOptions{.trace = true});
    const RunResult second = runScript(script, RunOptions{.trace = true});
    EXPECT_EQ(first.status, 0);
    // Two empty outputs would also be equal, so the output must first have a fair length.
    EXPECT_GT(first.out.size(), 200u);
    EXPECT_EQ(first.out, second.out);
}

} // namespace
} // namespace scenario::test
