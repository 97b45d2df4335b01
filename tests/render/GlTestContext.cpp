/*
 * Makes a hidden window with a GL context for a test, and gives helpers for comparing pixels. The
 * constructor goes through SDL, window and context in order; the first step to fail stores its SDL
 * error and returns, which leaves the context null and ok() false.
 */
#include "GlTestContext.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>

namespace render::test {

GlTestContext::GlTestContext(GlApi api, glm::ivec2 size) : size_(size) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        failure_ = std::string("SDL_Init: ") + SDL_GetError();
        return;
    }
    const bool es = api == GlApi::Es30;
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("render test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, size.x, size.y,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
        failure_ = std::string("SDL_CreateWindow: ") + SDL_GetError();
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        failure_ = std::string("SDL_GL_CreateContext: ") + SDL_GetError();
        return;
    }
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    size_ = {width, height};
}

GlTestContext::~GlTestContext() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    // SDL_Quit ends all subsystems whatever the init count, so two of these objects must not be
    // alive together.
    SDL_Quit();
}

PngImage GlTestContext::grab() const { return {size_.x, size_.y, readPixels(size_)}; }

bool near(glm::u8vec4 a, glm::u8vec4 b, int tolerance) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
    }
    return true;
}

glm::u8vec4 toBytes(glm::vec3 colour) {
    // The added 0.5 makes the truncating cast round to nearest: 0.5 gives 127.5 + 0.5 = 128, and
    // 1.0 gives 255.5, cut to 255.
    const glm::vec3 c = glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b), 255};
}

int brightness(glm::u8vec4 pixel) { return int(pixel.r) + int(pixel.g) + int(pixel.b); }

} // namespace render::test
