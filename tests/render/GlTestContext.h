#pragma once
// A hidden SDL window with a current GL context for one test, and helpers to
// look at what was drawn. The constructor never throws: a machine without
// OpenGL gives a context that is not ok() and says why.
#include "render/Screenshot.h"

#include <glm/glm.hpp>

#include <ostream>
#include <string>

struct SDL_Window;

namespace render::test {

enum class GlApi { Core33, Es30 };

class GlTestContext {
public:
    explicit GlTestContext(GlApi api = GlApi::Core33, glm::ivec2 size = {256, 256});
    ~GlTestContext();
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    bool ok() const { return context_ != nullptr; }
    const std::string& failure() const { return failure_; }
    glm::ivec2 size() const { return size_; }

    // The back buffer as an image, rows top-down.
    PngImage grab() const;

private:
    glm::ivec2 size_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string failure_;
};

// Channels differ by at most `tolerance`.
bool near(glm::u8vec4 a, glm::u8vec4 b, int tolerance);
glm::u8vec4 toBytes(glm::vec3 colour);
int brightness(glm::u8vec4 pixel);

} // namespace render::test

// GoogleTest finds this by argument-dependent lookup to print pixels readably.
namespace glm {
inline void PrintTo(const u8vec4& p, std::ostream* os) {
    *os << "rgba(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}
} // namespace glm

// Ends the test as skipped when `context` could not be made.
#define SKIP_WITHOUT_GL(context) \
    if (!(context).ok()) GTEST_SKIP() << "no OpenGL context: " << (context).failure()
