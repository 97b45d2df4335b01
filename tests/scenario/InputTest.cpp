// The player and device commands: each runs its own frames, its event
// arriving in the first of them.
#include "RunScript.h"

#include <gtest/gtest.h>

namespace scenario::test {
namespace {

using Seen = std::vector<std::string>;

// Touch phases print as numbers: 0 Began, 1 Moved, 2 Stationary, 3 Ended.
TEST(Input, DragOnAndroidIsOneFingerWithGuiEventsAtItsPosition) {
    // The finger goes from (10, 20) to (40, 80) in two equal steps of (15, 30), between a frame
    // that puts it down and one that lifts it. Each frame's touch line comes before its GUI line,
    // and the lift repeats the last position with no movement.
    const RunResult r = runScript("start\ndrag 10 20 40 80 0.05\nframes 1\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.host->pointer().seen, (Seen{
                                          "F1 touch 0 0 10 20 0 0",
                                          "F1 gui MouseDown 10 20",
                                          "F2 touch 0 1 25 50 15 30",
                                          "F2 gui MouseDrag 25 50",
                                          "F3 touch 0 1 40 80 15 30",
                                          "F3 gui MouseDrag 40 80",
                                          "F4 touch 0 3 40 80 0 0",
                                          "F4 gui MouseUp 40 80",
                                      }));
    // On Android the mouse position follows the finger and stays where it was lifted.
    EXPECT_EQ(r.host->runtime().input().mousePosition(), engine::Vec2(40, 80));
}

TEST(Input, DragOnDesktopMovesTheMouseAndItsAxesAtATenthOfAPixel) {
    // The same path gives no touch lines on desktop. Each step of 15 by 30 pixels shows as axes of
    // 1.5 and 3. The first and last frames have no axes line because the mouse does not move in
    // them.
    const RunResult r = runScript("platform desktop\nstart\ndrag 10 20 40 80 0.05\nframes 1\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.host->pointer().seen, (Seen{
                                          "F1 gui MouseDown 10 20",
                                          "F2 axes 1.5 3",
                                          "F2 gui MouseDrag 25 50",
                                          "F3 axes 1.5 3",
                                          "F3 gui MouseDrag 40 80",
                                          "F4 gui MouseUp 40 80",
                                      }));
}

TEST(Input, TouchesHoldFingersDownThenLiftThem) {
    // The fingers start at (100, 100) and stand 100 pixels apart, with ids counted from 0. They
    // never move, so the middle frame reports them as Stationary with a zero delta. The exact
    // comparison also shows that two fingers cause no GUI events here.
    const RunResult r = runScript("start\ntouches 2 0.03\nframes 1\n");
    EXPECT_EQ(r.host->pointer().seen, (Seen{
                                          "F1 touch 0 0 100 100 0 0",
                                          "F1 touch 1 0 200 100 0 0",
                                          "F2 touch 0 2 100 100 0 0",
                                          "F2 touch 1 2 200 100 0 0",
                                          "F3 touch 0 3 100 100 0 0",
                                          "F3 touch 1 3 200 100 0 0",
                                      }));
}

TEST(Input, KeyReleaseIsOneFrameAndKeyHoldKeepsTheKeyDown) {
    // The release arrives with no "down" or "held" before it, and the command runs its one frame
    // by itself, without a frames line.
    const RunResult release = runScript("start\nkey release Escape\n");
    EXPECT_EQ(release.host->pointer().seen, (Seen{"F1 up Escape"}));
    EXPECT_EQ(release.host->runtime().time().frameCount, 1u);

    // The key counts as held from the frame it goes down. In the frame it goes up it is no longer
    // held, so F4 has only the "up" line.
    const RunResult hold = runScript("start\nkey hold Menu 0.05\nframes 1\n");
    EXPECT_EQ(hold.host->pointer().seen,
              (Seen{"F1 down Menu", "F1 held Menu", "F2 held Menu", "F3 held Menu", "F4 up Menu"}));
}

} // namespace
} // namespace scenario::test
