// Shader programs: errors carry the driver's log, and every program of the
// library compiles and links as desktop GLSL 3.30 and as GLSL ES 3.00.
#include "GlTestContext.h"

#include "render/Painter2D.h"
#include "render/SceneRenderer.h"
#include "render/ShaderSources.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <ostream>
#include <stdexcept>
#include <string>

namespace render {
namespace {

using test::GlApi;
using test::GlTestContext;

// A valid vertex stage, so that a compile error in a test using it can come only from the fragment
// stage.
constexpr const char* kVertex = "void main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }\n";

// Needs a current GL context. Returns an empty string when the program builds, and since no search
// succeeds in that, the tests fail if the expected error does not occur.
std::string errorOf(std::string_view vertex, std::string_view fragment) {
    try {
        ShaderProgram program(vertex, fragment, ShaderDialect::Desktop);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

TEST(ShaderProgram, CompileErrorThrowsWithTheLog) {
    GlTestContext gl;
    SKIP_WITHOUT_GL(gl);
    // The undeclared name is made up for this test, so finding it in the message shows that the
    // driver's text was passed on.
    const std::string error = errorOf(kVertex, "out vec4 colour;\nvoid main() { colour = undefinedThing; }\n");
    EXPECT_NE(error.find("fragment shader failed to compile"), std::string::npos) << error;
    EXPECT_NE(error.find("undefinedThing"), std::string::npos) << "the driver's log is missing: " << error;
}

TEST(ShaderProgram, LinkErrorThrowsWithTheLog) {
    GlTestContext gl;
    SKIP_WITHOUT_GL(gl);
    // The stages disagree on the type of the value passed between them.
    const std::string error =
        errorOf("out vec2 vValue;\nvoid main() { vValue = vec2(1.0); gl_Position = vec4(0.0); }\n",
                "in vec3 vValue;\nout vec4 colour;\nvoid main() { colour = vec4(vValue, 1.0); }\n");
    EXPECT_NE(error.find("failed to link"), std::string::npos) << error;
    EXPECT_NE(error.find("vValue"), std::string::npos) << "the driver's log is missing: " << error;
}

TEST(ShaderProgram, MovingHandsTheProgramOver) {
    GlTestContext gl;
    SKIP_WITHOUT_GL(gl);
    ShaderProgram first = makeProgram(ShaderId::PainterShape, ShaderDialect::Desktop);
    // Read before the move, as the moved-from program reports 0 afterwards.
    const GLuint id = first.id();
    ShaderProgram second = std::move(first);
    EXPECT_EQ(first.id(), 0u); // NOLINT(bugprone-use-after-move): the moved-from state is the point
    EXPECT_EQ(second.id(), id);
    // Shows that the move did not delete the program, which one owner must now release.
    EXPECT_EQ(glIsProgram(id), GL_TRUE);
}

// The context's API and the shader dialect have to match, so they travel together as one
// parameter.
struct DialectCase {
    GlApi api;
    ShaderDialect dialect;
    const char* name;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const DialectCase& c, std::ostream* os) { *os << c.name; }

class EveryProgram : public ::testing::TestWithParam<DialectCase> {};

TEST_P(EveryProgram, CompilesAndLinks) {
    GlTestContext gl(GetParam().api);
    SKIP_WITHOUT_GL(gl);
    for (ShaderId id : kAllShaders) {
        SCOPED_TRACE(shaderSource(id).name);
        // The try sits inside the loop and ADD_FAILURE does not return, so one broken program does
        // not hide errors in those after it.
        try {
            // The program is a temporary, destroyed at the end of this statement while the context
            // is still current.
            makeProgram(id, GetParam().dialect);
        } catch (const std::runtime_error& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

// The last argument names the cases, giving EveryProgram.CompilesAndLinks/Es3 for example.
// GoogleTest needs such names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Dialects, EveryProgram,
                         ::testing::Values(DialectCase{GlApi::Core33, ShaderDialect::Desktop, "Desktop"},
                                           DialectCase{GlApi::Es30, ShaderDialect::Es3, "Es3"}),
                         [](const auto& param) { return std::string(param.param.name); });

// What a phone build runs: the renderers made for GLSL ES in an ES context.
TEST(ShaderProgram, RenderersDrawInAnEs3Context) {
    GlTestContext gl(GlApi::Es30);
    SKIP_WITHOUT_GL(gl);
    // Both renderers are declared after the context, so they are destroyed before it.
    SceneRenderer scene(ShaderDialect::Es3);
    Painter2D painter(ShaderDialect::Es3);
    scene.begin(Camera{}, gl.size(), Lighting{});
    scene.drawShape(Shape::Box, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 3)), {1, 0, 0, 1});
    scene.drawGround({0, 1, 0, 1}, {0, 1, 0, 1}, 1.0f);
    scene.end();
    // The painter follows the scene with no clear between them, so its rect must land on top of
    // the 3D frame.
    painter.begin(gl.size());
    painter.rect({{0, 0}, {20, 20}}, {0, 0, 1, 1}, 4);
    painter.end();
    const PngImage image = gl.grab();
    EXPECT_GT(image.at(128, 128).r, 100) << ::testing::PrintToString(image.at(128, 128));
    EXPECT_GT(image.at(128, 250).g, 100) << ::testing::PrintToString(image.at(128, 250));
    // Pixel (10, 10) is the middle of the rect, clear of the rounded corners and smoothed edges,
    // so an exact match can be asked for.
    EXPECT_EQ(image.at(10, 10), glm::u8vec4(0, 0, 255, 255));
}

} // namespace
} // namespace render
