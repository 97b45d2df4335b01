#pragma once
// The device services of the game in a window: everything the headless
// device records and traces, and what a player sees happen. An address goes
// to the desktop's browser, shared text to the share sheet where there is one,
// else onto the clipboard, each with a note saying so; vibration and the
// screen kept on reach the device where it has them; a quit request ends the
// window's loop.
#include "engine/HeadlessDevice.h"
#include "platform/DesktopHandOff.h"

#include <functional>
#include <string>

namespace app {

class WindowDevice : public engine::HeadlessDevice {
public:
    using NoteSink = std::function<void(std::string)>;

    WindowDevice(const engine::Trace& trace, const engine::Time& time, engine::Platform platform,
                 platform::DesktopHandOff& desktop, NoteSink notes);

    void openUrl(std::string_view address) override;
    void shareText(std::string_view text) override;
    void vibrate() override;
    void setScreenNeverSleeps(bool neverSleeps) override;

    // Only web pages leave the game: any other scheme could start a program.
    static bool isWebAddress(std::string_view address);

private:
    platform::DesktopHandOff& desktop_;
    NoteSink notes_;
};

} // namespace app
