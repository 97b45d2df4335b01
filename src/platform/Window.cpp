#include "platform/Window.h"

#include "platform/WindowLimits.h"

#include <SDL.h>

#include <fmt/format.h>

namespace platform {

namespace {

struct ContextKind {
    int profile;
    int major;
    int minor;
    int flags;
    const char* name;
};

#if !defined(__EMSCRIPTEN__)
constexpr ContextKind kDesktop{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG,
                               "OpenGL 3.3 core"};
#endif
constexpr ContextKind kEs3{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, 0, "OpenGL ES 3.0"};

void requestContext(const ContextKind& kind) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, kind.flags);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

} // namespace

Window::Window(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw NoDisplay(fmt::format("no video driver: {}", SDL_GetError()));

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    // The pixel format is chosen with the window, so each kind of context
    // gets a window of its own.
    std::string why;
    const glm::ivec2 size = fitToDisplay(options.size);
#if defined(__EMSCRIPTEN__)
    // A browser offers WebGL 2, which is OpenGL ES 3.0, and nothing else.
    for (const ContextKind& kind : {kEs3}) {
#else
    for (const ContextKind& kind : {kDesktop, kEs3}) {
#endif
        requestContext(kind);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                   size.y, flags);
        if (!window_) {
            why += fmt::format("{}{} window: {}", why.empty() ? "" : "; ", kind.name, SDL_GetError());
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            es3_ = kind.profile == SDL_GL_CONTEXT_PROFILE_ES;
            break;
        }
        why += fmt::format("{}{} context: {}", why.empty() ? "" : "; ", kind.name, SDL_GetError());
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) {
        const char* driver = SDL_GetCurrentVideoDriver();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NoDisplay(fmt::format("no OpenGL context with the {} video driver ({})", driver ? driver : "?", why));
    }
    SDL_GL_MakeCurrent(window_, context_);
    fitToGlDriver(window_);
    // Adaptive vsync where offered; some drivers (offscreen) have no swap
    // interval at all, which is harmless.
    if (options.vsync) {
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
}

Window::~Window() {
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::windowSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::vec2 Window::pixelScale() const {
    const glm::ivec2 window = windowSize();
    if (window.x <= 0 || window.y <= 0) return glm::vec2{1.0f};
    return glm::vec2(drawableSize()) / glm::vec2(window);
}

double Window::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) return 0.0;
    return static_cast<double>(mode.refresh_rate);
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::setFullscreen(bool fullscreen) {
    if (fullscreen == this->fullscreen()) return;
    if (fullscreen) windowedSize_ = windowSize();
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullscreen && windowedSize_.x > 0 && windowedSize_.y > 0)
        SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

} // namespace platform
