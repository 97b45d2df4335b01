// A bad script is refused whole, with its line, before anything runs.
#include "RunScript.h"

#include <gtest/gtest.h>

namespace scenario::test {
namespace {

// A script and the message that refuses it. The message opens with the number of the offending
// line, counted from 1.
struct BadScript {
    const char* script;
    const char* err; // without the "test.scenario:" in front
};

const BadScript kBadScripts[] = {
    {"start\nfly away", "2: unknown command \"fly\""},
    {"start\nexpect colour Panel red", "2: unknown command \"expect colour\""},
    {"start\n\"wait\" 1", "2: unknown command \"wait\""},
    {"start\nwait", "2: wrong number of arguments; usage: wait SECONDS"},
    {"start\ndrag 1 2 3 4", "2: wrong number of arguments; usage: drag X1 Y1 X2 Y2 SECONDS"},
    {"start\nexpect active", "2: wrong number of arguments; usage: expect active NAME"},
    {"start\nwait soon", "2: SECONDS must be a number, not soon"},
    {"start\nwait -1", "2: SECONDS must be at least 0, not -1"},
    {"start\nframes 1.5", "2: N must be an integer, not 1.5"},
    {"start\ntouches 0 1", "2: N must be from 1 to 10, not 0"},
    {"start\ncall Nobody.bump", "2: no described class Nobody"},
    {"start\ncall bump", "2: bump must be written Class.Operation"},
    {"start\ncall Counter.fly", "2: Counter has no operation fly"},
    {"start\ncall Counter.add", "2: Counter.add needs an integer argument"},
    {"start\ncall Counter.bump 2", "2: Counter.bump takes no integer argument"},
    {"start\ncall Counter.add two", "2: the argument must be an integer, not two"},
    {"start\nexpect field Counter.colour 1", "2: Counter has no field colour"},
    {"start\nexpect field Counter.count 1.5", "2: 1.5 does not fit the field Counter.count"},
    {"config Counter.label 5\nstart", "1: 5 does not fit the field Counter.label"},
    {"config Counter.armed 1\nstart", "1: 1 does not fit the field Counter.armed"},
    {"config Counter.speed \"fast\"\nstart", "1: \"fast\" does not fit the field Counter.speed"},
    {"static Counter.nothing 1", "1: no static Counter.nothing"},
    {"static Counter.flag 1", "1: 1 does not fit the static Counter.flag (now false)"},
    {"start\nexpect static Counter.ratio yes", "2: yes does not fit the static Counter.ratio (now 0.5)"},
    {"start\n\n# later\nstore Cash 5", "4: store is a set-up command: it must come before start (line 1)"},
    {"start\nstart 1", "2: start was given already (line 1)"},
    {"start 7", "1: no scene with build index 7"},
    {"wait 1\nstart", "1: wait needs start before it"},
    {"expect scene Boot", "1: expect scene needs start before it"},
    {"start\nexpect scene Lobby", "2: no scene named Lobby"},
    {"platform ios", "1: the platform must be android or desktop, not ios"},
    {"clock -1", "1: HOURS must be at least 0, not -1"},
    {"clock 5.9E9", "1: HOURS must be at most 876000, not 5.9E9"},
    {"start\nkey release Space", "2: the key must be Escape or Home or Menu, not Space"},
    {"store Cash lots", "1: a stored value must be an integer, not lots"},
    {"store Cash 3000000000", "1: a stored value must be from -2147483648 to 2147483647, not 3000000000"},
    {"start\nexpect pref Cash maybe", "2: the stored value (or absent) must be an integer, not maybe"},
    {"start\nexpect interactable PlayButton yes", "2: the state must be true or false, not yes"},
    {"start\nexpect text Title \"Hello", "2: unterminated quoted text"},
};

// Compares the whole error text, so a second message or a changed wording fails too. The empty
// output matters as well: a refused script does not even print the prefs line, which a failed
// expectation still does.
TEST(Check, RefusesABadLineWithItsLineNumberAndExitStatus2) {
    for (const BadScript& bad : kBadScripts) {
        const RunResult r = runScript(bad.script);
        EXPECT_EQ(r.status, 2) << bad.script;
        EXPECT_EQ(r.err, std::string("test.scenario:") + bad.err + "\n") << bad.script;
        EXPECT_EQ(r.out, "") << bad.script;
    }
}

TEST(Check, NothingRunsWhenALateLineIsBad) {
    const RunResult r = runScript("store Cash 5\nstatic Counter.total 3\nstart\nwait 1\nexpect scene Nowhere\n");
    EXPECT_EQ(r.status, 2);
    engine::Runtime& rt = r.host->runtime();
    EXPECT_FALSE(rt.store().contains("Cash"));
    // FakeHost's constructor sets this static to 0 for the run, so a 3 here could only come from
    // the script's second line.
    EXPECT_EQ(Counter::total, 0);
    // A runtime that has not booted a scene reports -1, whereas start would have made it 0.
    EXPECT_EQ(rt.activeSceneIndex(), -1);
    EXPECT_EQ(rt.time().frameCount, 0u);
}

// Calls runScenario directly because the path itself is under test. The message carries the path
// but no line number, as no line was read, and the status is 2 as for a script that is refused.
TEST(Check, AFileThatCannotBeReadIsABadScenario) {
    FakeHost host;
    std::ostringstream out, err;
    EXPECT_EQ(runScenario("no/such/file.scenario", host, {}, out, err), 2);
    EXPECT_EQ(err.str(), "no/such/file.scenario: cannot be read\n");
    EXPECT_EQ(out.str(), "");
}

} // namespace
} // namespace scenario::test
