#include "platform/SdlSubsystems.h"

#include "platform/NoDisplay.h"
#include "platform/Window.h"

#include <SDL.h>

#include <array>

namespace platform {

namespace {

constexpr std::array<std::uint32_t, 8> kEachSubsystem{SDL_INIT_TIMER,    SDL_INIT_AUDIO,  SDL_INIT_VIDEO,
                                                      SDL_INIT_JOYSTICK, SDL_INIT_HAPTIC, SDL_INIT_GAMECONTROLLER,
                                                      SDL_INIT_EVENTS,   SDL_INIT_SENSOR};

} // namespace

SdlSubsystems::SdlSubsystems() : SdlSubsystems(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO | SDL_INIT_SENSOR) {}

SdlSubsystems::SdlSubsystems(std::uint32_t flags) {
    // The accelerometer is read as a sensor (TiltSensor); as a joystick too,
    // it would be read twice. SDL reads this when its joysticks start.
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    for (const std::uint32_t one : kEachSubsystem) {
        if ((flags & one) == 0) continue;
        if (SDL_InitSubSystem(one) == 0) {
            started_ |= one;
        } else if (failure_.empty()) {
            failure_ = SDL_GetError();
        }
    }
}

SdlSubsystems::~SdlSubsystems() {
    // In reverse: video depends on events.
    for (auto it = kEachSubsystem.rbegin(); it != kEachSubsystem.rend(); ++it)
        if ((started_ & *it) != 0) SDL_QuitSubSystem(*it);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

std::optional<std::string> SdlSubsystems::videoUnavailableReason() {
    // Unless the user names a driver, only real displays count: SDL would
    // otherwise fall back to drawing off screen, where nobody sees the game,
    // and a Wayland client without a compositor only complains on stderr.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
#if defined(__EMSCRIPTEN__)
    // In a browser the page's canvas is the display.
    if (!asked || !*asked) SDL_SetHint(SDL_HINT_VIDEODRIVER, "emscripten");
#else
    if ((!asked || !*asked) && !SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
#endif
    try {
        WindowOptions probe;
        probe.size = {64, 64};
        probe.title = "probe";
        probe.vsync = false;
        probe.hidden = true;
        const Window window(probe);
        return std::nullopt;
    } catch (const NoDisplay& e) {
        return std::string(e.what());
    }
}

} // namespace platform
