/*
 * Caps a window's size, first against the desktop and then against what OpenGL reports it can
 * draw. The first step is plain arithmetic on a requested size; the second needs an existing
 * window and a current GL context, and resizes that window in place. Where a limit can't be
 * learned, the size is left as it was.
 */
#include "platform/WindowLimits.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr unsigned kMaxViewportDims = 0x0D3A;     // GL_MAX_VIEWPORT_DIMS
constexpr unsigned kMaxRenderbufferSize = 0x84E8; // GL_MAX_RENDERBUFFER_SIZE
using GetIntegerv = void (*)(unsigned, int*);

} // namespace

glm::ivec2 fitToDisplay(glm::ivec2 asked) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) return asked;
    SDL_Rect bounds{};
    // Display 0 is the one measured. The axes are capped separately, so proportions may change:
    // 2560x1000 on a 1920x1080 display becomes 1920x1000.
    if (SDL_GetDisplayBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return asked;
    return {std::min(asked.x, bounds.w), std::min(asked.y, bounds.h)};
}

void fitToGlDriver(SDL_Window* window) {
    const auto getIntegerv = reinterpret_cast<GetIntegerv>(SDL_GL_GetProcAddress("glGetIntegerv"));
    if (getIntegerv == nullptr) return;
    int viewport[2] = {0, 0};
    int renderbuffer = 0;
    getIntegerv(kMaxViewportDims, viewport);
    getIntegerv(kMaxRenderbufferSize, &renderbuffer);
    // The zeros set above survive a query that writes nothing, and then no limit is applied.
    if (viewport[0] <= 0 || viewport[1] <= 0 || renderbuffer <= 0) return;
    const glm::ivec2 largest{std::min(viewport[0], renderbuffer), std::min(viewport[1], renderbuffer)};

    glm::ivec2 drawable{0}, size{0};
    SDL_GL_GetDrawableSize(window, &drawable.x, &drawable.y);
    SDL_GetWindowSize(window, &size.x, &size.y);
    if (drawable.x <= largest.x && drawable.y <= largest.y) return;
    // Window coordinates may be fewer than pixels (high DPI): shrink in proportion.
    const double scale =
        std::min(static_cast<double>(largest.x) / drawable.x, static_cast<double>(largest.y) / drawable.y);
    // A drawable of 8192x4096 with a limit of 4096x4096 gives scale 0.5, so a 4096x2048 window
    // becomes 2048x1024.
    SDL_SetWindowSize(window, std::max(1, static_cast<int>(size.x * scale)),
                      std::max(1, static_cast<int>(size.y * scale)));
}

} // namespace platform
