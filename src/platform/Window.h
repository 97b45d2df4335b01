#pragma once
// The SDL window and its OpenGL context: resizable, high-DPI aware, OpenGL
// 3.3 core where the driver has it, OpenGL ES 3.0 otherwise (phones).
#include "platform/NoDisplay.h"

#include <glm/vec2.hpp>

#include <string>

struct SDL_Window;

namespace platform {

struct WindowOptions {
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;
    std::string title = "drive";
    bool vsync = true;
    bool hidden = false; // for probing whether a context can be made at all
};

class Window {
public:
    // Starts SDL's video itself (SDL counts references). Throws NoDisplay
    // when no window or no context can be made.
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // True when the context is OpenGL ES 3.0: shaders need that dialect.
    bool es3() const { return es3_; }
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    // Drawable pixels per window coordinate (2 on a high-DPI screen).
    glm::vec2 pixelScale() const;
    // The refresh rate of the display the window is on, in Hz; 0 when it does not say.
    double refreshRate() const;
    void swap();
    // Fullscreen on the window's display, or back to the size it had before.
    void setFullscreen(bool fullscreen);
    bool fullscreen() const;
    SDL_Window* handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr; // owned; released in the destructor
    void* context_ = nullptr;      // SDL_GLContext, owned
    bool es3_ = false;
    glm::ivec2 windowedSize_{0}; // before fullscreen: a desktop without a window manager forgets it
};

} // namespace platform
