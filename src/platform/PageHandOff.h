#pragma once
// What the browser does for the game as a page (web/index.html holds the page's
// side): an address opened in a new tab, text to the Web Share sheet where the
// browser has one, else onto the clipboard for real, the phone's vibration and
// a wake lock that keeps the screen on. Only the web build has it.
#if defined(__EMSCRIPTEN__)
#include "platform/DesktopHandOff.h"

namespace platform {

class PageHandOff : public DesktopHandOff {
public:
    bool openUrl(const std::string& address) override;
    bool copyText(const std::string& text) override;
    bool share(const std::string& text) override;
    void vibrate() override;
    void keepScreenOn(bool on) override;
};

} // namespace platform
#endif
