#pragma once
// Device services without a device: each request is traced and remembered,
// the local clock starts at a fixed moment and follows real frame time, so a
// headless run is the same every time.
#include "engine/Device.h"
#include "engine/Time.h"
#include "engine/Trace.h"

#include <vector>

namespace engine {

class HeadlessDevice : public DeviceServices {
public:
    HeadlessDevice(const Trace& trace, const Time& time, Platform platform);

    void vibrate() override;
    void openUrl(std::string_view address) override;
    void shareText(std::string_view text) override;
    void quit() override;
    void setScreenNeverSleeps(bool neverSleeps) override { screenNeverSleeps_ = neverSleeps; }
    LocalClock::time_point localNow() const override;
    Platform platform() const override { return platform_; }

    void setPlatform(Platform platform) { platform_ = platform; }
    // Moves the local clock forward, by at most kMaxClockHours in all: the clock
    // counts nanoseconds in 64 bits, which run out about 236 years after the start.
    static constexpr double kMaxClockHours = 100.0 * 365.0 * 24.0;
    void advanceClock(double hours);

    bool quitRequested() const { return quitRequested_; }
    bool screenNeverSleeps() const { return screenNeverSleeps_; }
    int vibrations() const { return vibrations_; }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    const std::vector<std::string>& sharedTexts() const { return sharedTexts_; }

private:
    const Trace& trace_;
    const Time& time_;
    Platform platform_;
    LocalClock::time_point start_;
    LocalClock::duration offset_{0};
    bool quitRequested_ = false;
    bool screenNeverSleeps_ = false;
    int vibrations_ = 0;
    std::vector<std::string> openedUrls_;
    std::vector<std::string> sharedTexts_;
};

} // namespace engine
