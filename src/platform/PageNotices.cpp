/*
 * Passes the game's end or a missing display to optional hooks on the page's Module object; a hook
 * that is not set is skipped.
 */
#include "platform/PageNotices.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace platform {

#if defined(__EMSCRIPTEN__)
namespace {
EM_JS(void, gameEndedOnPage, (int status), {
    if (Module["gameEnded"]) Module["gameEnded"](status);
});
EM_JS(void, noDisplayOnPage, (const char* why), {
    if (Module["noDisplay"]) Module["noDisplay"](UTF8ToString(why));
});
} // namespace

void tellPageGameEnded(int status) { gameEndedOnPage(status); }
// The pointer need only last for this call, since UTF8ToString copies the text.
void tellPageNoDisplay(const std::string& why) { noDisplayOnPage(why.c_str()); }
#else
void tellPageGameEnded(int) {}
void tellPageNoDisplay(const std::string&) {}
#endif

} // namespace platform
