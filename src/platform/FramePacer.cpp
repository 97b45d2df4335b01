#include "platform/FramePacer.h"

#include <algorithm>

namespace platform {

namespace {
FramePacer::Duration periodOf(double hz) {
    return std::chrono::duration_cast<FramePacer::Duration>(std::chrono::duration<double>(1.0 / hz));
}
} // namespace

FramePacer::FramePacer(FrameClock& clock, double refreshHz)
    : clock_(clock),
      period_(periodOf(refreshHz > 0.0 ? refreshHz : kUnknownRefreshHz)),
      restPeriod_(std::max(period_, periodOf(kRestHz))) {}

void FramePacer::waitForFrame(bool atRest) {
    const FrameClock::TimePoint arrived = clock_.now();
    if (!started_) {
        started_ = true;
        lastStart_ = arrived;
        return;
    }
    const FrameClock::TimePoint due = lastStart_ + period_;
    // A swap that waits for the display brings the loop here about one period
    // after the last start; a short sleep then would only push the frame past
    // the display's next refresh, so the display's own pace is left alone.
    const bool onPace = due - arrived > period_ / 8;
    if (onPace) clock_.sleepUntil(due);
    if (atRest && clock_.now() < lastStart_ + restPeriod_) clock_.waitForInputUntil(lastStart_ + restPeriod_);
    const FrameClock::TimePoint now = clock_.now();
    // Counted from when the frame was due, not from when the sleep ended, so
    // that sleeping a little long does not slow the rate; after a frame that
    // was late, from now (no burst of frames to catch up).
    lastStart_ = onPace && now - due < period_ / 8 ? due : now;
}

} // namespace platform
