#pragma once
// A TrueType font baked once into a coverage atlas: ASCII 32..126 and one
// fallback glyph that stands for every other character. Sizes are pixel
// heights from ascent to descent; the atlas is baked at one size and scaled.
#include "render/Align.h"
#include "render/GlObjects.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <string_view>
#include <vector>

namespace render {

class Font {
public:
    // Throws std::runtime_error naming the file if it cannot be read or is no
    // TrueType font. Needs a current GL context (the atlas is a texture).
    explicit Font(const std::filesystem::path& ttf, float bakePixelHeight = 48.0f);

    // The widest line's advance width and the height of all lines ('\n' breaks).
    glm::vec2 measure(std::string_view text, float pixelHeight) const;

    struct GlyphQuad {
        glm::vec2 min, max;     // pixels
        glm::vec2 uvMin, uvMax; // atlas coordinates
    };
    // Appends a quad per visible glyph of `text` set with its top at origin.y;
    // each line starts at, is centred on, or ends at origin.x.
    void layout(std::string_view text, float pixelHeight, glm::vec2 origin, Align align,
                std::vector<GlyphQuad>& out) const;

    const Texture& atlas() const { return atlas_; }
    glm::ivec2 atlasSize() const { return atlasSize_; }

private:
    struct Glyph {
        glm::vec2 offsetMin, offsetMax; // bake pixels from the pen on the baseline
        glm::vec2 uvMin, uvMax;
        float advance;
    };
    static constexpr int kFirst = 32;
    static constexpr int kLast = 126;
    static constexpr int kFallback = kLast - kFirst + 1; // index of the fallback glyph
    static constexpr int kGlyphCount = kFallback + 1;

    float lineWidth(std::string_view line, float scale) const;
    float kerning(int left, int right) const { return kerning_[static_cast<std::size_t>(left * kGlyphCount + right)]; }

    float bakePixelHeight_;
    float ascent_ = 0;      // bake pixels from the top of a line to its baseline
    float lineAdvance_ = 0; // bake pixels from one baseline to the next
    std::vector<Glyph> glyphs_;
    std::vector<float> kerning_; // bake pixels, kGlyphCount x kGlyphCount
    Texture atlas_;
    glm::ivec2 atlasSize_{0};
};

} // namespace render
