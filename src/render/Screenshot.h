#pragma once
// Frames to and from PNG files: what the window shows, for screenshots and
// the tests that look at them.
#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace render {

// RGBA8 pixels of the default framebuffer's back buffer (call before the
// swap), rows top-down. Alpha reads as opaque: it is what the window shows.
std::vector<std::uint8_t> readPixels(glm::ivec2 size);

// Throws std::runtime_error naming the file if it cannot be written.
void writePng(const std::filesystem::path& path, glm::ivec2 size, const std::vector<std::uint8_t>& rgbaTopDown);

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // rows top-down

    // The pixel in column x of row y (from the top).
    glm::u8vec4 at(int x, int y) const;
};

// Any PNG, converted to RGBA8. Throws std::runtime_error naming the file.
PngImage readPng(const std::filesystem::path& path);

} // namespace render
