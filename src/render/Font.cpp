/*
 * Turns a TrueType file into a texture of glyph shapes plus tables of metrics, then sets text from
 * those tables. The constructor does the slow work in order: read and check the file, pack the
 * glyphs, record their boxes and kerning, upload the atlas with its smaller levels. After that the
 * file's bytes are gone, and measuring and layout use the stored tables without touching GL. Both
 * walk text through the same line splitter, UTF-8 walker and glyph index, so measured widths agree
 * with where glyphs are placed.
 */
#include "render/Font.h"

#include "render/StbHeaders.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace render {

namespace {

// Coverage is filtered through mipmaps when text is drawn smaller than it was
// baked; padding keeps neighbouring glyphs from bleeding into each other there.
constexpr int kPadding = 4;
constexpr int kReplacementCharacter = 0xFFFD;

std::vector<unsigned char> readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open font file \"" + path.string() + "\"");
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) throw std::runtime_error("cannot read font file \"" + path.string() + "\"");
    return bytes;
}

// Calls `visit` with each code point of UTF-8 text; a malformed sequence
// counts as one unknown character, which is all the fallback glyph needs.
template <class Visit>
void forEachCodePoint(std::string_view text, Visit visit) {
    // Characters outside ASCII are not decoded: the lead byte and the continuation bytes after it
    // are skipped together and reported once as -1. The bytes C3 A9 41 give -1, then 0x41.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        if (lead < 0x80) {
            visit(static_cast<int>(lead));
            continue;
        }
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        visit(-1);
    }
}

// The caller must have checked that `count` bytes exist at `at`, and `count` may be at most 4. The
// bytes 01 02 give 258.
std::uint32_t bigEndian(const std::vector<unsigned char>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// stb_truetype trusts its input and reads past the end of a wrong or cut-short
// file. Fonts are our own assets, so checking that the table directory lies
// within the file is enough to turn such a mistake into an error. Returns the
// font's offset in the file, or -1.
int fontOffset(const std::vector<unsigned char>& bytes) {
    // The fixed header takes 12 bytes: the table count is read at byte 4, and 16-byte table
    // records follow the header.
    if (bytes.size() < 12) return -1;
    const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (offset < 0 || static_cast<std::size_t>(offset) + 12 > bytes.size()) return -1;
    const std::size_t start = static_cast<std::size_t>(offset);
    const std::size_t tables = bigEndian(bytes, start + 4, 2);
    if (start + 12 + tables * 16 > bytes.size()) return -1;
    for (std::size_t t = 0; t < tables; ++t) {
        const std::size_t record = start + 12 + t * 16;
        // A record holds its table's offset at byte 8 and its length at byte 12. The sum is made
        // in 64 bits because in 32 bits 0xFFFFFFF0 + 0x20 would wrap to 0x10 and pass the check.
        const std::uint64_t end = std::uint64_t(bigEndian(bytes, record + 8, 4)) + bigEndian(bytes, record + 12, 4);
        if (end > bytes.size()) return -1;
    }
    return offset;
}

// The result has at least one entry, which measure() relies on when it subtracts one from the
// count: empty text gives one empty line, and "a\n" gives "a" and an empty line. The views point
// into `text`, so they must not outlive it.
std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> result;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        result.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return result;
        start = end + 1;
    }
}

} // namespace

Font::Font(const std::filesystem::path& ttf, float bakePixelHeight) : bakePixelHeight_(bakePixelHeight) {
    // `info` keeps a pointer into these bytes, so they must stay alive and unmoved until the
    // kerning lookups below are done.
    const std::vector<unsigned char> data = readFile(ttf);
    stbtt_fontinfo info;
    const int offset = fontOffset(data);
    if (offset < 0 || stbtt_InitFont(&info, data.data(), offset) == 0) {
        throw std::runtime_error("not a TrueType font: \"" + ttf.string() + "\"");
    }
    // Converts font units to bake pixels. Descent is normally negative, so subtracting it adds to
    // the height: ascent 800, descent -200 and line gap 100 at 48 pixels give scale 0.048, ascent
    // 38.4 and line advance 52.8.
    const float scale = stbtt_ScaleForPixelHeight(&info, bakePixelHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * scale;
    lineAdvance_ = static_cast<float>(ascent - descent + lineGap) * scale;

    // The fallback is the font's replacement character, or '?' if it has none.
    int fallbackCodePoint = stbtt_FindGlyphIndex(&info, kReplacementCharacter) != 0 ? kReplacementCharacter : '?';
    // Slots 0 to 94 hold the ASCII range and slot 95 the fallback, so two ranges write into one
    // array. This order must match glyphIndexOf(), whose results index the tables built from it.
    std::vector<stbtt_packedchar> packed(kGlyphCount);
    stbtt_pack_range ranges[2] = {};
    ranges[0].font_size = bakePixelHeight;
    ranges[0].first_unicode_codepoint_in_range = kFirst;
    ranges[0].num_chars = kFallback;
    ranges[0].chardata_for_range = packed.data();
    ranges[1].font_size = bakePixelHeight;
    ranges[1].array_of_unicode_codepoints = &fallbackCodePoint;
    ranges[1].num_chars = 1;
    ranges[1].chardata_for_range = packed.data() + kFallback;

    // Grow the atlas until every glyph fits.
    std::vector<unsigned char> pixels;
    // Width doubles first, then height catches up: 256x256, 512x256, 512x512 and so on. The last
    // size tried is 4096x4096.
    for (glm::ivec2 size{256, 256};;
         size = size.x > size.y ? glm::ivec2(size.x, size.x) : glm::ivec2(size.x * 2, size.y)) {
        if (size.x > 4096) throw std::runtime_error("font \"" + ttf.string() + "\" does not fit an atlas at this size");
        // Every attempt starts from a cleared image, since a failed one may have left some glyphs
        // drawn in it.
        pixels.assign(static_cast<std::size_t>(size.x * size.y), 0);
        stbtt_pack_context context;
        if (stbtt_PackBegin(&context, pixels.data(), size.x, size.y, 0, kPadding, nullptr) == 0) {
            throw std::runtime_error("cannot bake font \"" + ttf.string() + "\"");
        }
        const int fitted = stbtt_PackFontRanges(&context, data.data(), 0, ranges, 2); // font 0, as checked
        stbtt_PackEnd(&context);
        if (fitted != 0) {
            atlasSize_ = size;
            break;
        }
    }

    glyphs_.reserve(kGlyphCount);
    for (int i = 0; i < kGlyphCount; ++i) {
        float x = 0, y = 0;
        stbtt_aligned_quad q;
        // The pen starts at (0, 0) for every glyph, so the quad's corners are offsets from the
        // pen. The call advances x, which is why x and y are reset in the loop. The final 0 keeps
        // positions unrounded.
        stbtt_GetPackedQuad(packed.data(), atlasSize_.x, atlasSize_.y, i, &x, &y, &q, 0);
        glyphs_.push_back(
            {{q.x0, q.y0}, {q.x1, q.y1}, {q.s0, q.t0}, {q.s1, q.t1}, packed[static_cast<std::size_t>(i)].xadvance});
    }
    // Glyph indices looked up once: by code point, each of the 9,025 pairs
    // would search the character map twice.
    std::vector<int> index(kFallback);
    for (int c = 0; c < kFallback; ++c) index[static_cast<std::size_t>(c)] = stbtt_FindGlyphIndex(&info, kFirst + c);
    // The fallback's row and column stay zero because the loops stop before it. The pair "AV" has
    // indices 33 and 54, so it is stored at 33 * 96 + 54 = 3222.
    kerning_.assign(static_cast<std::size_t>(kGlyphCount * kGlyphCount), 0.0f);
    for (int left = 0; left < kFallback; ++left) {
        for (int right = 0; right < kFallback; ++right) {
            const int units = stbtt_GetGlyphKernAdvance(&info, index[static_cast<std::size_t>(left)],
                                                        index[static_cast<std::size_t>(right)]);
            kerning_[static_cast<std::size_t>(left * kGlyphCount + right)] = static_cast<float>(units) * scale;
        }
    }

    atlas_.bind();
    // Rows are packed without gaps. With the default alignment of 4, GL would expect padding after
    // the rows of the levels that are 2 and 1 pixels wide.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The smaller levels are averaged here rather than by glGenerateMipmap:
    // a software renderer would compile a blit shader for it, at start-up.
    glm::ivec2 size = atlasSize_;
    // The chain must run down to 1x1: the minifying filter set below uses mipmaps, and a texture
    // with levels missing would be incomplete.
    for (int level = 0;; ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_R8, size.x, size.y, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
        if (size.x == 1 && size.y == 1) break;
        const glm::ivec2 half = glm::max(size / 2, glm::ivec2(1));
        std::vector<unsigned char> smaller(static_cast<std::size_t>(half.x * half.y));
        for (int y = 0; y < half.y; ++y)
            for (int x = 0; x < half.x; ++x) {
                // Averages a 2x2 block. When one side has already shrunk to 1, the clamps read its
                // single row or column twice. Adding 2 rounds to nearest: 255, 255, 0, 0 gives
                // 128.
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += pixels[static_cast<std::size_t>(std::min(2 * y + dy, size.y - 1) * size.x +
                                                               std::min(2 * x + dx, size.x - 1))];
                smaller[static_cast<std::size_t>(y * half.x + x)] = static_cast<unsigned char>((sum + 2) / 4);
            }
        pixels = std::move(smaller);
        size = half;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

namespace {
// The -1 of a non-ASCII character and control codes such as tab fall outside the range and get the
// fallback.
int glyphIndexOf(int codePoint, int first, int last, int fallback) {
    return codePoint >= first && codePoint <= last ? codePoint - first : fallback;
}
} // namespace

// Must advance exactly as layout() does, kerning before the glyph and none before the first, or
// centred and right-aligned lines would be misplaced.
float Font::lineWidth(std::string_view line, float scale) const {
    float width = 0;
    int previous = -1;
    forEachCodePoint(line, [&](int codePoint) {
        const int index = glyphIndexOf(codePoint, kFirst, kLast, kFallback);
        if (previous >= 0) width += kerning(previous, index) * scale;
        width += glyphs_[static_cast<std::size_t>(index)].advance * scale;
        previous = index;
    });
    return width;
}

glm::vec2 Font::measure(std::string_view text, float pixelHeight) const {
    const float scale = pixelHeight / bakePixelHeight_;
    const std::vector<std::string_view> all = lines(text);
    float width = 0;
    for (std::string_view line : all) width = std::max(width, lineWidth(line, scale));
    // The first line counts as the full pixel height, and further lines add one advance. With a
    // line advance of 52.8 baked at 48, two lines at height 24 measure 24 + 26.4 = 50.4. Empty
    // text still has the height of one line.
    return {width, pixelHeight + static_cast<float>(all.size() - 1) * lineAdvance_ * scale};
}

void Font::layout(std::string_view text, float pixelHeight, glm::vec2 origin, Align align,
                  std::vector<GlyphQuad>& out) const {
    const float scale = pixelHeight / bakePixelHeight_;
    const float anchor = align == Align::Left ? 0.0f : align == Align::Centre ? 0.5f : 1.0f;
    float baseline = origin.y + ascent_ * scale;
    for (std::string_view line : lines(text)) {
        float x = origin.x - anchor * lineWidth(line, scale);
        int previous = -1;
        forEachCodePoint(line, [&](int codePoint) {
            const int index = glyphIndexOf(codePoint, kFirst, kLast, kFallback);
            const Glyph& glyph = glyphs_[static_cast<std::size_t>(index)];
            if (previous >= 0) x += kerning(previous, index) * scale;
            // A glyph with an empty box, as a space normally has, adds no quad but still moves the
            // pen and takes part in kerning.
            if (glyph.offsetMax.x > glyph.offsetMin.x && glyph.offsetMax.y > glyph.offsetMin.y) {
                const glm::vec2 pen(x, baseline);
                out.push_back({pen + glyph.offsetMin * scale, pen + glyph.offsetMax * scale, glyph.uvMin, glyph.uvMax});
            }
            x += glyph.advance * scale;
            previous = index;
        });
        baseline += lineAdvance_ * scale;
    }
}

} // namespace render
