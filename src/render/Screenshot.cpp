/*
 * Copies the back buffer into top-down RGBA bytes and moves such images to and from PNG files
 * through the stb libraries. The result of readPixels() fits writePng() when both get the same
 * size, while readPng() returns a PngImage that at() can look into. File and size errors surface
 * as exceptions.
 */
#include "render/Screenshot.h"

#include "render/Gl.h"
#include "render/StbHeaders.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace render {

// A zero or negative side counts as 0 and yields an empty vector without touching GL.
std::vector<std::uint8_t> readPixels(glm::ivec2 size) {
    const auto width = static_cast<std::size_t>(std::max(size.x, 0));
    const auto height = static_cast<std::size_t>(std::max(size.y, 0));
    const std::size_t rowBytes = width * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * height);
    if (bottomUp.empty()) return bottomUp;
    // The default framebuffer reads from its back buffer unless told otherwise.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);

    // OpenGL counts rows from the bottom; images count them from the top.
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // With 3 rows, output rows 0, 1, 2 come from 2, 1, 0.
    for (std::size_t row = 0; row < height; ++row) {
        std::memcpy(topDown.data() + row * rowBytes, bottomUp.data() + (height - 1 - row) * rowBytes, rowBytes);
    }
    for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    return topDown;
}

void writePng(const std::filesystem::path& path, glm::ivec2 size, const std::vector<std::uint8_t>& rgbaTopDown) {
    const std::size_t expected =
        static_cast<std::size_t>(std::max(size.x, 0)) * static_cast<std::size_t>(std::max(size.y, 0)) * 4;
    // stb gets only a bare pointer, so a short vector must be caught here before it reads past the
    // end.
    if (size.x <= 0 || size.y <= 0 || rgbaTopDown.size() != expected) {
        throw std::runtime_error("cannot write \"" + path.string() + "\": pixel data does not match the image size");
    }
    if (stbi_write_png(path.string().c_str(), size.x, size.y, 4, rgbaTopDown.data(), size.x * 4) == 0) {
        throw std::runtime_error("cannot write PNG file \"" + path.string() + "\"");
    }
}

glm::u8vec4 PngImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) throw std::out_of_range("pixel outside the image");
    // Pixel (2, 1) of an image 10 wide starts at byte (10 + 2) * 4 = 48.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

PngImage readPng(const std::filesystem::path& path) {
    int width = 0, height = 0, channels = 0;
    // The 4 requests RGBA whatever the file holds; channels receives the file's own count. The
    // smart pointer frees stb's memory even if the copy below throws.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(path.string().c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        throw std::runtime_error("cannot read PNG file \"" + path.string() +
                                 "\": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown error"));
    }
    PngImage image{width, height, {}};
    image.rgba.assign(pixels.get(),
                      pixels.get() + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return image;
}

} // namespace render
