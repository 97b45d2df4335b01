#pragma once
// Keeps the window's frames at the display's rate when the swap does not wait
// for the display itself (no vsync: a virtual X server, the offscreen driver,
// a driver that refuses a swap interval), and lets a screen at rest be drawn
// less often. The wait comes before a frame reads its input, so a press is
// still answered by the next drawing.
#include <chrono>

namespace platform {

// The pacer's view of time, so that a test can run it on a clock of its own.
class FrameClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~FrameClock() = default;
    virtual TimePoint now() const = 0;
    virtual void sleepUntil(TimePoint when) = 0;
    // Waits until `when` or until the player does something, whichever is first.
    virtual void waitForInputUntil(TimePoint when) = 0;
};

class FramePacer {
public:
    using Duration = std::chrono::steady_clock::duration;
    static constexpr double kUnknownRefreshHz = 60.0;
    // A screen at rest is drawn at least this often.
    static constexpr double kRestHz = 10.0;

    // `refreshHz` 0 (or less) when the display does not say: 60 Hz.
    FramePacer(FrameClock& clock, double refreshHz);

    // Call before each frame. `atRest`: nothing on screen moves unless the
    // player does something.
    void waitForFrame(bool atRest);

    Duration period() const { return period_; }

private:
    FrameClock& clock_;
    Duration period_;
    Duration restPeriod_;
    FrameClock::TimePoint lastStart_{};
    bool started_ = false;
};

} // namespace platform
