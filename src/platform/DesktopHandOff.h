#pragma once
// What the desktop itself does for a game in a window: an address opened in
// the player's browser, text put on the clipboard. Behind an interface
// because SDL reports an address as opened even where no browser opener is
// installed: tests stand in their own. A browser's page does more (a share
// sheet, the phone's vibration, a screen kept on): platform/PageHandOff.h.
#include <string>

namespace platform {

class DesktopHandOff {
public:
    virtual ~DesktopHandOff() = default;
    // Returns whether the desktop took it.
    virtual bool openUrl(const std::string& address) = 0;
    virtual bool copyText(const std::string& text) = 0;
    // The system's share sheet, where there is one: whether it took the text
    // (a player who closes the sheet unshared counts too: nothing is copied then).
    virtual bool share(const std::string& /*text*/) { return false; }
    // The device's short vibration and its screen kept awake; a desktop has neither.
    virtual void vibrate() {}
    virtual void keepScreenOn(bool /*on*/) {}
};

// SDL_OpenURL (the desktop's own opener, no shell) and SDL's clipboard.
class SdlDesktopHandOff : public DesktopHandOff {
public:
    bool openUrl(const std::string& address) override;
    bool copyText(const std::string& text) override;
};

} // namespace platform
