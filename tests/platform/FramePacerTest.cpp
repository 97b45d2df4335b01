// The window loop's pacing on a clock of the test's own: frames at the
// display's rate without vsync, the display's own pace left alone with it, no
// burst after a slow frame, a screen at rest drawn less often but woken by input.
#include "platform/FramePacer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace std::chrono_literals;
using platform::FrameClock;
using platform::FramePacer;

class FakeClock final : public FrameClock {
public:
    TimePoint now() const override { return now_; }
    void sleepUntil(TimePoint when) override {
        ++sleeps;
        if (when > now_) now_ = when + oversleep;
    }
    void waitForInputUntil(TimePoint when) override {
        if (input && *input < when) {
            now_ = std::max(now_, *input);
            input.reset();
        } else if (when > now_) {
            now_ = when;
        }
    }
    void advance(std::chrono::nanoseconds d) { now_ += d; }

    std::chrono::nanoseconds oversleep{0};
    std::optional<TimePoint> input; // the player's next event
    int sleeps = 0;

private:
    TimePoint now_{1h};
};

// Runs `count` frames, each taking `work` after the wait; returns the
// moments the frames started.
std::vector<FrameClock::TimePoint> run(FramePacer& pacer, FakeClock& clock, int count, std::chrono::nanoseconds work,
                                       bool atRest = false) {
    std::vector<FrameClock::TimePoint> starts;
    for (int i = 0; i < count; ++i) {
        pacer.waitForFrame(atRest);
        starts.push_back(clock.now());
        clock.advance(work);
    }
    return starts;
}

double seconds(FrameClock::TimePoint a, FrameClock::TimePoint b) {
    return std::chrono::duration<double>(b - a).count();
}

TEST(FramePacer, FramesComeAtTheDisplaysRateWithoutVsync) {
    struct Case {
        const char* what;
        double refreshHz;
        std::chrono::nanoseconds work, oversleep;
        double expectedHz;
    };
    const Case cases[] = {
        {"a display that does not say: 60 Hz", 0.0, 2ms, 0ns, 60.0},
        {"60 Hz", 60.0, 5ms, 0ns, 60.0},
        {"144 Hz", 144.0, 1ms, 0ns, 144.0},
        {"sleeps that end late do not slow the rate", 60.0, 5ms, 300us, 60.0},
        {"an instant frame", 60.0, 0ns, 0ns, 60.0},
    };
    for (const Case& c : cases) {
        FakeClock clock;
        clock.oversleep = c.oversleep;
        FramePacer pacer(clock, c.refreshHz);
        const auto starts = run(pacer, clock, 241, c.work);
        EXPECT_NEAR(240.0 / seconds(starts.front(), starts.back()), c.expectedHz, 0.3) << c.what;
    }
}

// With vsync the swap returns about one refresh after the last; the pacer
// must not sleep then, even when the display is a little faster than it says.
TEST(FramePacer, LeavesASwapThatWaitsForTheDisplayAlone) {
    for (const auto refresh : {16'666'667ns, 16'600'000ns, 16'700'000ns}) {
        FakeClock clock;
        FramePacer pacer(clock, 60.0);
        const auto starts = run(pacer, clock, 120, refresh);
        EXPECT_EQ(clock.sleeps, 0) << refresh.count();
        EXPECT_NEAR(119.0 / seconds(starts.front(), starts.back()), 1e9 / static_cast<double>(refresh.count()), 0.01);
    }
}

TEST(FramePacer, AFrameThatRunsLateIsFollowedAtOnceAndWithoutABurst) {
    FakeClock clock;
    FramePacer pacer(clock, 60.0);
    run(pacer, clock, 10, 1ms);
    pacer.waitForFrame(false);
    const auto slowStart = clock.now();
    clock.advance(50ms); // three periods
    pacer.waitForFrame(false);
    EXPECT_EQ(clock.now(), slowStart + 50ms) << "the next frame waits for nothing";
    const auto after = run(pacer, clock, 3, 1ms);
    EXPECT_NEAR(seconds(slowStart + 50ms, after[0]), 1.0 / 60.0, 1e-6);
    EXPECT_NEAR(seconds(after[0], after[1]), 1.0 / 60.0, 1e-6);
}

TEST(FramePacer, AScreenAtRestIsDrawnLessOftenUntilThePlayerActs) {
    FakeClock clock;
    FramePacer pacer(clock, 60.0);
    const auto resting = run(pacer, clock, 11, 2ms, true);
    EXPECT_NEAR(10.0 / seconds(resting.front(), resting.back()), FramePacer::kRestHz, 0.01);

    // An event 30 ms into the wait: the frame starts then, not at the rest period's end.
    const auto last = resting.back();
    clock.input = last + 30ms;
    pacer.waitForFrame(true);
    EXPECT_EQ(clock.now(), last + 30ms);
    // Never sooner than the display's next refresh, however early the event.
    clock.advance(1ms);
    const auto woken = clock.now() - 1ms;
    clock.input = woken + 2ms;
    pacer.waitForFrame(true);
    EXPECT_EQ(clock.now(), woken + FramePacer::Duration(pacer.period()));
}

} // namespace
