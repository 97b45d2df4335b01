// Delayed calls: game-time delays, the time scale, repetition, cancelling,
// and calls that must be lost with their object or scene.
#include "World.h"

#include <stdexcept>

namespace engine::test {
namespace {

using Frames = std::vector<int>;

TEST(DelayedCall, RunsInTheFrameItsGameTimeIsReached) {
    struct Case {
        float timeScale;
        float delay;
        int frame; // counted from the frame after scheduling
    };
    // At scale 1 a frame is 1/60 s of game time, so 1.5 s takes 90 frames; half the scale doubles
    // that and twice the scale halves it. A delay between frames waits for the next one: 0.11 s is
    // 6.6 frames, so it runs in the 7th. No delay means the next frame, not at once.
    const Case cases[] = {
        {1.0f, 1.5f, 90}, {0.5f, 1.5f, 180}, {2.0f, 1.5f, 45}, {1.0f, 0.1f, 6}, {1.0f, 0.11f, 7}, {1.0f, 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", delay " << c.delay);
        World w;
        Probe& a = w.probe("A");
        w.frames(7); // a delay counts from when it is scheduled, not from the start
        w.rt.setTimeScale(c.timeScale);
        a.invoke("Ping", c.delay);
        // Watches 60 frames beyond the due one, so a call that wrongly ran twice would show.
        EXPECT_EQ(w.framesNoting("A.Ping", c.frame + 60), Frames{c.frame});
    }
}

class DelayedCallTest : public EngineTest {};

TEST_F(DelayedCallTest, StandsStillWhileTimeScaleIsZero) {
    Probe& a = probe("A");
    a.invoke("Ping", 1.0f);
    frames(30);
    rt.setTimeScale(0.0f);
    // The half second already waited is kept: 600 frames at scale 0 add nothing, and the remaining
    // 0.5 s then takes 30 frames.
    EXPECT_TRUE(framesNoting("A.Ping", 600).empty());
    EXPECT_TRUE(a.isInvoking("Ping"));
    rt.setTimeScale(1.0f);
    EXPECT_EQ(framesNoting("A.Ping", 60), Frames{30});
}

TEST_F(DelayedCallTest, RepeatsAtItsIntervalUntilCancelledFromItsOwnCall) {
    Probe& a = probe("A");
    a.invokeRepeating("Ping", 0.5f, 0.25f);
    // The first call comes after 0.5 s, frame 30, and the rest every 0.25 s, 15 frames apart. The
    // next would be frame 90, past the 80 watched.
    EXPECT_EQ(framesNoting("A.Ping", 80), (Frames{30, 45, 60, 75}));

    // The usual way to stop one: from inside the call itself.
    a.cancelInvoke();
    a.on("Ping", [](Probe& self) {
        // Cancelling while the call is running must also stop its next repeat from being queued.
        if (++self.count == 3) self.cancelInvoke("Ping");
    });
    a.invokeRepeating("Ping", 0.1f, 0.1f);
    EXPECT_EQ(framesNoting("A.Ping", 120), (Frames{6, 12, 18}));
    EXPECT_FALSE(a.isInvoking("Ping"));
}

TEST_F(DelayedCallTest, CancelStopsOnlyThatNameOnThatObject) {
    Probe& a = probe("A");
    Probe& b = probe("B");
    a.invoke("Ping", 0.5f);
    a.invoke("Pong", 0.5f);
    b.invoke("Ping", 0.5f);
    a.cancelInvoke("Ping");
    EXPECT_FALSE(a.isInvoking("Ping"));
    EXPECT_TRUE(a.isInvoking("Pong"));
    EXPECT_TRUE(b.isInvoking("Ping"));
    frames(60);
    EXPECT_EQ(count("A.Ping"), 0);
    EXPECT_EQ(count("A.Pong"), 1);
    EXPECT_EQ(count("B.Ping"), 1);

    a.invoke("Ping", 0.5f);
    a.invokeRepeating("Pong", 0.1f, 0.1f);
    b.invoke("Pong", 0.5f);
    a.cancelInvoke(); // every call of A, none of B
    frames(60);
    EXPECT_EQ(count("A.Ping"), 0);
    // Still 1 from the first half of the test, since the journal is not cleared; the repeating
    // call added nothing.
    EXPECT_EQ(count("A.Pong"), 1);
    EXPECT_EQ(count("B.Pong"), 1);
}

TEST_F(DelayedCallTest, IsLostWithItsObject) {
    Probe& a = probe("A");
    a.invoke("Ping", 0.5f);
    a.invokeRepeating("Pong", 0.1f, 0.1f);
    rt.destroy(a.gameObject());
    frames(60);
    EXPECT_EQ(count("A.Ping") + count("A.Pong"), 0);
    // The entries must be gone from the queue, not merely skipped when they fall due.
    EXPECT_EQ(rt.invoker().size(), 0u);
}

TEST_F(DelayedCallTest, DoesNotRunOnAnObjectDestroyedEarlierInTheSameFrame) {
    Probe& a = probe("A");
    Probe& b = probe("B");
    a.invoke("Ping", 0.5f); // due in frame 30
    // The hook below runs on B's updates throughout the test, so it holds A's object through a Ref
    // that it can test before use.
    const Ref<GameObject> target(a.gameObject());
    b.on("update", [&](Probe&) {
        if (rt.time().frameCount == 29 && target) rt.destroy(*target);
    });
    frames(60);
    // Proves the hook did destroy A, so the zero below is not just a call that was never due.
    EXPECT_EQ(count("A.onDestroy"), 1);
    EXPECT_EQ(count("A.Ping"), 0);
}

TEST_F(DelayedCallTest, IsLostWithItsSceneButNotWithAKeptObject) {
    Probe* level = nullptr;
    // Stored now but run when scene 1 is built; `level` is null until boot() has called it.
    build[1] = [&](Runtime&) { level = &probe("Level"); };
    rt.boot(1);
    Probe& keeper = probe("Keeper");
    rt.keepAcrossScenes(keeper.gameObject());
    level->invoke("Ping", 1.0f);
    keeper.invoke("Ping", 1.0f);
    // The scene changes after 10 frames, well before the 60 that both calls need; the 80 frames
    // after it carry the survivor past its time. `level` is not used again once its scene is gone.
    frames(10);
    rt.loadScene(2);
    frames(80);
    EXPECT_EQ(count("Level.Ping"), 0);
    EXPECT_EQ(count("Keeper.Ping"), 1);
}

TEST_F(DelayedCallTest, UnknownOperationThrowsWhereScheduled) {
    Probe& a = probe("A");
    for (const char* name : {"Nope", "Take" /* takes an argument */, "count" /* a field */}) {
        SCOPED_TRACE(name);
        // The name is checked when scheduling, so the error appears at the faulty call and not a
        // second later inside the frame loop.
        EXPECT_THROW(a.invoke(name, 1.0f), std::logic_error);
        EXPECT_THROW(a.invokeRepeating(name, 1.0f, 1.0f), std::logic_error);
    }
    // A refused call leaves nothing behind in the queue.
    EXPECT_EQ(rt.invoker().size(), 0u);
}

TEST_F(DelayedCallTest, CallScheduledDuringThePassWaitsForTheNextFrame) {
    Probe& a = probe("A");
    // Rescheduling itself with no delay must neither loop within one pass nor skip a frame.
    a.on("Ping", [](Probe& self) { self.invoke("Ping", 0.0f); });
    a.invoke("Ping", 0.0f);
    // Exactly one call per frame, although each call queues the next with no delay.
    EXPECT_EQ(framesNoting("A.Ping", 5), (Frames{1, 2, 3, 4, 5}));
}

TEST_F(DelayedCallTest, CallsDueInOneFrameRunEarliestFirst) {
    Probe& a = probe("A");
    Probe& b = probe("B");
    rt.setTimeScale(2.0f); // one frame is 1/30 s of game time
    // Both delays fall within the first frame's 0.033 s, so all three calls are due together. The
    // two at 0.02 s go first, in the order they were scheduled, and the one at 0.03 s last
    // although it was scheduled first.
    a.invoke("Ping", 0.03f);
    b.invoke("Ping", 0.02f);
    a.invoke("Pong", 0.02f);
    frames(1);
    // The journal also holds the probes' own hooks, so the calls are picked out before their order
    // is compared.
    Journal calls;
    for (const std::string& e : journal)
        if (e.ends_with(".Ping") || e.ends_with(".Pong")) calls.push_back(e);
    EXPECT_EQ(calls, (Journal{"B.Ping", "A.Pong", "A.Ping"}));
}

} // namespace
} // namespace engine::test
