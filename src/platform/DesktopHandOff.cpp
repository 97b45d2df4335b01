#include "platform/DesktopHandOff.h"

#include <SDL.h>

namespace platform {

// Both calls go straight to SDL, which returns 0 on success, reported here as true.
bool SdlDesktopHandOff::openUrl(const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; }

bool SdlDesktopHandOff::copyText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

} // namespace platform
