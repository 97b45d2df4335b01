/*
 * Fills SDL's version struct at run time and joins its numbers with dots.
 */
#include "platform/SdlVersion.h"

#include <SDL.h>

namespace platform {

std::string sdlVersion() {
    SDL_version v;
    SDL_GetVersion(&v);
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}

} // namespace platform
