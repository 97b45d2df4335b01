#pragma once
// The device services a game may ask for. The headless implementation records
// and traces; a window front end adds the real ones.
#include <chrono>
#include <string>
#include <string_view>

namespace engine {

enum class Platform { Android, Desktop };

using LocalClock = std::chrono::system_clock;

class DeviceServices {
public:
    virtual ~DeviceServices() = default;
    virtual void vibrate() = 0;
    // The address is handed over as one argument, never through a shell.
    virtual void openUrl(std::string_view address) = 0;
    virtual void shareText(std::string_view text) = 0;
    virtual void quit() = 0;
    virtual void setScreenNeverSleeps(bool neverSleeps) = 0;
    virtual LocalClock::time_point localNow() const = 0;
    virtual Platform platform() const = 0;
};

} // namespace engine
