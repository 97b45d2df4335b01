#include "platform/PageHandOff.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

namespace platform {

namespace {

// A new tab, with no way back into this page from it; 0 when the browser
// blocked it.
EM_JS(int, openOnPage, (const char* address), {
    var tab = window.open(UTF8ToString(address), '_blank');
    if (!tab) return 0;
    tab.opener = null;
    return 1;
});

// The browser's clipboard answers later; the frame waits for it (a few
// milliseconds) so that the note says what really happened. It asks for the
// tap that pressed Share, which is still the page's user activation.
EM_ASYNC_JS(int, copyOnPage, (const char* text), {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    try {
        await navigator.clipboard.writeText(UTF8ToString(text));
        return 1;
    } catch (e) {
        console.warn('drive: the clipboard refused the text: ' + e);
        return 0;
    }
});

// The phone's share sheet: the game waits while it is open (the page is under
// it). 1: shared or closed by the player; 0: no sheet, or it could not open.
EM_ASYNC_JS(int, shareOnPage, (const char* text), {
    var data = {text : UTF8ToString(text)};
    if (!navigator.share || (navigator.canShare && !navigator.canShare(data))) return 0;
    try {
        await navigator.share(data);
        return 1;
    } catch (e) {
        return e && e.name == 'AbortError' ? 1 : 0;
    }
});

EM_JS(void, vibrateOnPage, (), {
    if (navigator.vibrate) navigator.vibrate(200);
});

EM_JS(void, keepScreenOnPage, (int on), {
    if (Module['keepScreenOn']) Module['keepScreenOn'](!!on);
});

} // namespace

bool PageHandOff::openUrl(const std::string& address) { return openOnPage(address.c_str()) != 0; }

bool PageHandOff::copyText(const std::string& text) { return copyOnPage(text.c_str()) != 0; }

bool PageHandOff::share(const std::string& text) { return shareOnPage(text.c_str()) != 0; }

void PageHandOff::vibrate() { vibrateOnPage(); }

void PageHandOff::keepScreenOn(bool on) { keepScreenOnPage(on ? 1 : 0); }

} // namespace platform
#endif
