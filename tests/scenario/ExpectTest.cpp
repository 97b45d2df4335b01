// Expectations: what holds, what fails (exit status 1, the run stops there,
// the prefs line still printed), and names several objects share.
#include "RunScript.h"

#include <gtest/gtest.h>

namespace scenario::test {
namespace {

TEST(Expect, HoldingExpectationsRunToTheEnd) {
    // The order of the lines matters. One frame makes Counter.updates 1, and save stores 0 because
    // nothing has raised count. The pref must be checked as absent before save and as 0 after it.
    // The script then runs a frame after next before it expects the Arena scene and the label of
    // the Counter there.
    const RunResult r = runScript(R"(
start
frames 1
expect scene Boot
expect active Panel
expect inactive Spare
expect interactable PlayButton true
expect text Title "Hello World"
expect pref Saved absent
expect static Counter.ratio 0.5
expect static Counter.ratio 0.500001   # reals within a small tolerance
expect static Counter.flag false
expect field Counter.speed 1.5         # the active instance, not Spare's
expect field Counter.label "panel"
expect field Counter.label panel
expect field Counter.updates 1
expect timescale 1.0
call Counter.save
expect pref Saved 0
call Counter.next
frames 1
expect scene Arena
expect field Counter.label "arena"
)");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// One expectation that is well formed but does not hold, with the message it must give. Such lines
// pass the check of the script, so they fail only once the run reaches them.
struct Failing {
    const char* line; // run after "start" and "frames 1": it is line 3
    const char* err;  // after "test.scenario:3: "
};

TEST(Expect, AFailingExpectationStopsTheRunWithStatus1) {
    // The found values come from buildBoot and Counter's defaults. Twin names two objects of which
    // one is active, hence "1 of its 2". The one other trace event is the "scene 0 Boot" that
    // start recorded. Panel sits at the origin, so it is 1.00 away from (1, 0, 0), beyond the
    // tolerance of 0.5.
    const Failing cases[] = {
        {"expect active Spare", "expected Spare active, found it inactive"},
        {"expect inactive Panel", "expected Panel inactive, found it active"},
        {"expect active Ghost", "expected Ghost active, found no object of that name"},
        {"expect inactive Twin", "expected Twin inactive, found 1 of its 2 objects active"},
        {"expect interactable PlayButton false", "expected PlayButton interactable false, found true"},
        {"expect interactable Title true", "expected Title interactable true, found no button on it"},
        {"expect text Title \"Hello\"", "expected text \"Hello\" on Title, found \"Hello World\""},
        {"expect text Panel \"x\"", "expected text \"x\" on Panel, found no text on it"},
        {"expect text Ghost \"x\"", "expected text \"x\" on Ghost, found no object named Ghost"},
        {"expect pref Saved 0", "expected pref Saved 0, found absent"},
        {"expect static Counter.ratio 0.6", "expected static Counter.ratio 0.6, found 0.5"},
        {"expect static Counter.flag true", "expected static Counter.flag true, found false"},
        {"expect field Counter.label \"spare\"", "expected field Counter.label \"spare\", found \"panel\""},
        {"expect field Counter.count 2", "expected field Counter.count 2, found 0"},
        {"expect field Counter.speed 1.6", "expected field Counter.speed 1.6, found 1.5"},
        {"expect scene Arena", "expected scene Arena, found Boot"},
        {"expect timescale 0", "expected timescale 0, found 1"},
        {"expect log \"tick\"", "expected log \"tick\", found no such line (0 other lines)"},
        {"expect trace \"off Panel\"", "expected trace \"off Panel\", found no such event (1 other events)"},
        {"expect no-trace \"scene 0 Boot\"", "expected no-trace \"scene 0 Boot\", found it at 0.000"},
        {"expect near Panel 1 0 0 0.5", "expected Panel near 1 0 0 within 0.5, found it at 0.00 0.00 0.00 (1.00 away)"},
        {"expect near Ghost 0 0 0 1", "expected Ghost near 0 0 0 within 1, found no object named Ghost"},
    };
    for (const Failing& c : cases) {
        const RunResult r = runScript(std::string("start\nframes 1\n") + c.line + "\ncall Counter.say\n");
        EXPECT_EQ(r.status, 1) << c.line;
        EXPECT_EQ(r.err, std::string("test.scenario:3: ") + c.err + "\n") << c.line;
        // The line after the failure never ran; the store is still printed.
        EXPECT_EQ(r.out, "prefs\t{}\n") << c.line;
    }
}

TEST(Expect, ACallOrFieldWithoutALiveInstanceFails) {
    // The call to next leads to Arena, which has a Counter but no Pointer. Pointer is still a
    // described class, so the script passes the check and the call fails while running, with
    // status 1 and not 2.
    const RunResult r = runScript("start\ncall Counter.next\nframes 1\ncall Pointer.clear\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "test.scenario:4: expected a live Pointer, found none\n");
}

TEST(Expect, ASharedNameIsActiveWhenOneIsAndInactiveWhenNoneIs) {
    // Boot holds one active and one inactive Twin, which is enough for "active". Arena holds two
    // inactive ones, so only there does "inactive" hold. A name that no object has counts as
    // inactive too.
    const RunResult r = runScript(R"(start
expect active Twin
expect inactive Ghost        # no object of that name is active
call Counter.next
frames 1
expect inactive Twin
)");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

TEST(Expect, AnyOtherExpectationOnASharedNameIsABadScenario) {
    // The Twins carry neither text nor a button, yet the message is about the shared name, so that
    // is settled before any component is looked for. The status is 2: the script is at fault, not
    // the game.
    for (const char* line : {"expect text Twin \"x\"", "expect interactable Twin true"}) {
        const RunResult r = runScript(std::string("start\nframes 1\n") + line + "\n");
        EXPECT_EQ(r.status, 2) << line;
        EXPECT_EQ(r.err,
                  "test.scenario:3: 2 objects are named Twin; only expect active and expect inactive accept a "
                  "shared name\n")
            << line;
    }
}

TEST(Expect, LogExpectationsLookAtTheLinesSinceThePreviousOne) {
    // Each log expectation moves the starting point for the next. The first one uses up both lines
    // written so far, so "panel count 0" is no longer seen by the next. The second call to say
    // then adds a new line, and the last expectation sees that line but not the old "oops".
    const RunResult holding = runScript(R"(start
call Counter.say
call Counter.oops
expect log "oops"
expect no-log "panel count 0"     # written before the previous log expectation
call Counter.say
expect no-log "oops"
)");
    EXPECT_EQ(holding.err, "");
    EXPECT_EQ(holding.status, 0);

    // One logged line satisfies only one expectation. The second finds nothing new, which is why
    // it reports 0 other lines.
    const RunResult seenTwice = runScript(R"(start
call Counter.say
expect log "panel count 0"
expect log "panel count 0"
)");
    EXPECT_EQ(seenTwice.status, 1);
    EXPECT_EQ(seenTwice.err, "test.scenario:4: expected log \"panel count 0\", found no such line (0 other lines)\n");

    // The text must match the whole line, so "panel count" does not find "panel count 0". Both
    // logged lines are counted as others.
    const RunResult exactOnly = runScript("start\ncall Counter.say\ncall Counter.oops\nexpect log \"panel count\"\n");
    EXPECT_EQ(exactOnly.err, "test.scenario:4: expected log \"panel count\", found no such line (2 other lines)\n");

    // The time in the message is when the line was logged: after waiting 0.5 seconds, 0.500.
    const RunResult unwanted = runScript("start\nwait 0.5\ncall Counter.oops\nexpect no-log \"oops\"\n");
    EXPECT_EQ(unwanted.status, 1);
    EXPECT_EQ(unwanted.err, "test.scenario:4: expected no-log \"oops\", found it at 0.500\n");
}

// The trace is kept whether or not it is printed; each trace expectation reads
// the events since the previous one.
TEST(Expect, TraceExpectationsLookAtTheEventsSinceThePreviousOne) {
    const char* script = R"(start
expect trace "scene 0 Boot"
expect no-trace "scene 0 Boot"   # recorded before the previous trace expectation
call Counter.hide
expect trace "off Panel"
)";
    // Runs the same script with printing off and on. The expectations must hold both times, and
    // only the printed output may differ.
    for (const bool printed : {false, true}) {
        const RunResult r = runScript(script, RunOptions{.trace = printed});
        EXPECT_EQ(r.err, "") << printed;
        EXPECT_EQ(r.status, 0) << printed;
        EXPECT_EQ(r.out.find("\ttrace\t") != std::string::npos, printed) << r.out;
    }

    // The first expectation uses up the scene event as well as "off Panel", so the second has 0
    // events left to look at.
    const RunResult seenTwice = runScript(
        "start\ncall Counter.hide\nexpect trace \"off Panel\"\n"
        "expect trace \"off Panel\"\n");
    EXPECT_EQ(seenTwice.status, 1);
    EXPECT_EQ(seenTwice.err, "test.scenario:4: expected trace \"off Panel\", found no such event (0 other events)\n");

    // As with the log, part of an event's text is no match. The two other events are the start of
    // the scene and "off Panel".
    const RunResult exactOnly = runScript("start\ncall Counter.hide\nexpect trace \"off\"\n");
    EXPECT_EQ(exactOnly.err, "test.scenario:3: expected trace \"off\", found no such event (2 other events)\n");
}

TEST(Expect, NearLooksAtTheWorldPositionWithinTheTolerance) {
    // The tolerance is inclusive. Panel is at the origin, so the first line needs a distance of 0
    // within 0, and the second has a distance of 0.5 (from 0.3 and 0.4) within exactly 0.5.
    const RunResult holding = runScript("start\nexpect near Panel 0 0 0 0\nexpect near Panel 0.3 0.4 0 0.5\n");
    EXPECT_EQ(holding.err, "");
    EXPECT_EQ(holding.status, 0);

    struct BadLine {
        const char* line;
        const char* err;
    };
    // These lines are malformed, not merely untrue, so they give status 2. The failing cases for
    // near in the table above give 1.
    const BadLine bad[] = {
        {"expect near Panel 0 0 0", "wrong number of arguments; usage: expect near NAME X Y Z TOLERANCE"},
        {"expect near Panel 0 y 0 1", "Y must be a number, not y"},
        {"expect near Panel 0 0 0 -1", "the tolerance must be at least 0, not -1"},
    };
    for (const BadLine& b : bad) {
        const RunResult r = runScript(std::string("start\n") + b.line + "\n");
        EXPECT_EQ(r.status, 2) << b.line;
        EXPECT_EQ(r.err, std::string("test.scenario:2: ") + b.err + "\n") << b.line;
    }

    // Two objects called Twin have no single position to compare, so near refuses a shared name as
    // text and interactable do.
    const RunResult shared = runScript("start\nexpect near Twin 0 0 0 1\n");
    EXPECT_EQ(shared.status, 2);
}

} // namespace
} // namespace scenario::test
