#pragma once
// What a player does to the window, as SDL events pushed into its queue: the
// game reads them through its own event path on its next step.
#include <SDL.h>
#include <glm/vec2.hpp>

namespace window_test {

inline void pushMouse(SDL_Window* window, Uint32 type, glm::vec2 at) {
    SDL_Event e{};
    e.type = type;
    const Uint32 id = SDL_GetWindowID(window);
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = id;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.windowID = id;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

inline void pushKey(SDL_Window* window, SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(window);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    SDL_PushEvent(&e);
}

inline void pushWindowEvent(SDL_Window* window, SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = static_cast<Uint8>(what);
    SDL_PushEvent(&e);
}

} // namespace window_test
