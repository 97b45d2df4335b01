/*
 * Stands in for a device by recording each request in a counter, list or flag and emitting a trace
 * line for most of them. Local time is never read from the system: it is the fixed start plus the
 * manual offset plus time_.realTime. The trace and time objects are held by reference and must
 * outlive this one.
 */
#include "engine/HeadlessDevice.h"

#include <fmt/format.h>
#include <algorithm>

namespace engine {

namespace {
// 2026-01-01 12:00:00 UTC: a fixed, ordinary moment for reproducible runs.
constexpr std::int64_t kStartSeconds = 1767268800;
} // namespace

HeadlessDevice::HeadlessDevice(const Trace& trace, const Time& time, Platform platform)
    : trace_(trace), time_(time), platform_(platform), start_(std::chrono::seconds(kStartSeconds)) {}

void HeadlessDevice::vibrate() {
    ++vibrations_;
    trace_.emit("vibrate");
}

void HeadlessDevice::openUrl(std::string_view address) {
    openedUrls_.emplace_back(address);
    if (trace_.enabled()) trace_.emit(fmt::format("url {}", address));
}

void HeadlessDevice::shareText(std::string_view text) {
    sharedTexts_.emplace_back(text);
    if (trace_.enabled()) trace_.emit(fmt::format("share {}", text));
}

void HeadlessDevice::quit() {
    quitRequested_ = true;
    trace_.emit("quit");
}

LocalClock::time_point HeadlessDevice::localNow() const {
    const auto real = std::chrono::duration_cast<LocalClock::duration>(std::chrono::duration<double>(time_.realTime));
    return start_ + offset_ + real;
}

void HeadlessDevice::advanceClock(double hours) {
    const double moved = std::chrono::duration<double, std::ratio<3600>>(offset_).count();
    // Limits the total offset, not the single step: with 875,990 hours already moved, a request
    // for 24 adds only 10.
    const double step = std::clamp(hours, -kMaxClockHours - moved, kMaxClockHours - moved);
    offset_ += std::chrono::duration_cast<LocalClock::duration>(std::chrono::duration<double>(step * 3600.0));
}

} // namespace engine
