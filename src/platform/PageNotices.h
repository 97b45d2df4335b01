#pragma once
// What the game tells the page it runs in (web/index.html) about its own life:
// that it has ended, or that it could not start for want of a display. The
// page shows the player a screen that says so. Elsewhere these do nothing.
#include <string>

namespace platform {

// The game ended by the player's choice, everything saved: `status` is main's.
void tellPageGameEnded(int status);
// No window could be made (in a browser: no WebGL 2); `why` says what is missing.
void tellPageNoDisplay(const std::string& why);

} // namespace platform
