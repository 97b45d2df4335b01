// Reading the frame back and PNG files in and out.
#include "GlTestContext.h"

#include "render/Gl.h"
#include "render/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace render {
namespace {

std::filesystem::path tempFile(const char* name) { return std::filesystem::temp_directory_path() / name; }

// Gives the message of a std::runtime_error; any other exception type escapes and fails the test.
// The text returned when nothing is thrown holds none of the strings the tests search for, so a
// missing error fails as well.
template <class F>
std::string errorOf(F f) {
    try {
        f();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no exception";
}

TEST(Screenshot, PngRoundTripKeepsEveryPixelAndItsPlace) {
    const glm::ivec2 size{3, 2};
    // Unequal sides expose swapped axes, and the alphas of 40, 0 and 4 show that alpha is stored
    // and that colour survives under an alpha of zero.
    const std::vector<std::uint8_t> pixels{
        255, 0,  0,  255, /**/ 0,   255, 0,   255, /**/ 0, 0, 255, 255, // top row
        10,  20, 30, 40,  /**/ 255, 255, 255, 0,   /**/ 1, 2, 3,   4,   // bottom row
    };
    const std::filesystem::path path = tempFile("render_test_round_trip.png");
    writePng(path, size, pixels);
    const PngImage image = readPng(path);
    std::filesystem::remove(path);
    // These are ASSERTs because at() below relies on the image having this size.
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.rgba, pixels);
    EXPECT_EQ(image.at(2, 0), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(image.at(0, 1), glm::u8vec4(10, 20, 30, 40));
}

TEST(Screenshot, FileErrorsThrowNamingTheFile) {
    const std::filesystem::path unwritable = "no/such/dir/shot.png";
    EXPECT_NE(errorOf([&] {
                  writePng(unwritable, {1, 1}, {0, 0, 0, 255});
              }).find(unwritable.string()),
              std::string::npos);
    EXPECT_NE(errorOf([&] { readPng(unwritable); }).find(unwritable.string()), std::string::npos);

    const std::filesystem::path notPng = tempFile("render_test_not_a.png");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // readPng opens the file.
    std::ofstream(notPng) << "plain text";
    EXPECT_NE(errorOf([&] { readPng(notPng); }).find(notPng.string()), std::string::npos);
    std::filesystem::remove(notPng);

    // Pixel data of the wrong size is refused rather than read past its end.
    EXPECT_NE(errorOf([&] {
                  // A 2 x 2 image needs 2 * 2 * 4 = 16 bytes and gets four.
                  writePng(tempFile("render_test_short.png"), {2, 2}, {0, 0, 0, 255});
              }).find("size"),
              std::string::npos);
}

TEST(Screenshot, ReadPixelsGivesRowsTopDownAndOpaque) {
    test::GlTestContext gl;
    SKIP_WITHOUT_GL(gl);
    const glm::ivec2 size = gl.size();
    // Scissor boxes count from the bottom-left: the first clear is the top half.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, size.y / 2, size.x, size.y / 2);
    // The alpha of 0.25 is there to be ignored: the pixels read back must be opaque whatever the
    // buffer holds.
    glClearColor(1, 0, 0, 0.25f);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, 0, size.x, size.y / 2);
    glClearColor(0, 0, 1, 0.25f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const std::vector<std::uint8_t> pixels = readPixels(size);
    ASSERT_EQ(pixels.size(), std::size_t(size.x * size.y * 4));
    const PngImage image{size.x, size.y, pixels};
    // OpenGL reads rows from the bottom up, so without a flip this corner would be blue.
    EXPECT_EQ(image.at(0, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(image.at(size.x - 1, size.y - 1), glm::u8vec4(0, 0, 255, 255));
}

} // namespace
} // namespace render
