#include "render/Painter2D.h"

#include "render/ShaderSources.h"

#include <algorithm>
#include <cstdint>

namespace render {

namespace {
// Quads reach one pixel past a shape's edge so that its anti-aliased rim is drawn.
constexpr float kRim = 1.0f;
constexpr float kShape = 0.0f;
constexpr float kGlyph = 1.0f;
constexpr float kPlain = 2.0f; // a square-cornered box on whole pixels: covered or not, no edge to smooth

bool onWholePixels(glm::vec2 p) { return p == glm::round(p); }
} // namespace

Painter2D::Painter2D(ShaderDialect dialect)
    : program_(makeProgram(ShaderId::Painter, dialect)), framebufferUniform_(program_.uniform("uFramebuffer")) {
    vertexArray_.bind();
    vertexBuffer_.bind();
    constexpr std::size_t stride = sizeof(Vertex);
    VertexArray::floatAttribute(0, 2, stride, offsetof(Vertex, position));
    VertexArray::floatAttribute(1, 2, stride, offsetof(Vertex, local));
    VertexArray::floatAttribute(2, 4, stride, offsetof(Vertex, shape));
    VertexArray::floatAttribute(3, 4, stride, offsetof(Vertex, colour));
    VertexArray::floatAttribute(4, 1, stride, offsetof(Vertex, kind));
    indexBuffer_.bind();
    glBindVertexArray(0);
    program_.use();
    ShaderProgram::set(program_.uniform("uAtlas"), 0);
}

void Painter2D::begin(glm::ivec2 framebufferPixels) {
    framebuffer_ = framebufferPixels;
    vertices_.clear();
    batches_.clear();
}

void Painter2D::quad(const Vertex& topLeft, const Vertex& topRight, const Vertex& bottomRight, const Vertex& bottomLeft,
                     GLuint atlas) {
    // Shapes never sample the atlas, so they join whichever run is open.
    const bool needsNewRun =
        batches_.empty() || (atlas != 0 && batches_.back().atlas != 0 && batches_.back().atlas != atlas);
    if (needsNewRun) batches_.push_back({atlas, vertices_.size() / 4, 0});
    if (atlas != 0) batches_.back().atlas = atlas;
    ++batches_.back().quadCount;
    vertices_.insert(vertices_.end(), {topLeft, topRight, bottomRight, bottomLeft});
}

void Painter2D::roundedBox(glm::vec2 centre, glm::vec2 halfSize, glm::vec2 axis, float radius, float thickness,
                           glm::vec4 colour) {
    if (halfSize.x <= 0.0f || halfSize.y <= 0.0f || colour.a <= 0.0f) return;
    const float smallest = std::min(halfSize.x, halfSize.y);
    radius = std::clamp(radius, 0.0f, smallest);
    // An outline at least as thick as half the box is the filled box.
    if (thickness >= smallest) thickness = 0.0f;
    const glm::vec4 shape(halfSize, radius, std::max(thickness, 0.0f));
    const glm::vec2 across(-axis.y, axis.x);
    const glm::vec2 reach = halfSize + kRim;
    const auto corner = [&](float sx, float sy) {
        const glm::vec2 local(sx * reach.x, sy * reach.y);
        return Vertex{centre + axis * local.x + across * local.y, local, shape, colour, kShape};
    };
    quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), 0);
}

void Painter2D::rect(Rect r, glm::vec4 colour, float cornerRadius) {
    // The distance test would give every pixel of such a box full coverage:
    // the quad alone says the same (a full-screen backdrop is most of a frame's pixels).
    if (cornerRadius <= 0.0f && onWholePixels(r.min) && onWholePixels(r.max)) {
        if (r.max.x <= r.min.x || r.max.y <= r.min.y || colour.a <= 0.0f) return;
        const auto corner = [&](glm::vec2 p) { return Vertex{p, {}, {}, colour, kPlain}; };
        quad(corner(r.min), corner({r.max.x, r.min.y}), corner(r.max), corner({r.min.x, r.max.y}), 0);
        return;
    }
    roundedBox(r.centre(), 0.5f * r.size(), {1, 0}, cornerRadius, 0.0f, colour);
}

void Painter2D::rectOutline(Rect r, glm::vec4 colour, float thickness, float cornerRadius) {
    if (thickness <= 0.0f) return;
    roundedBox(r.centre(), 0.5f * r.size(), {1, 0}, cornerRadius, thickness, colour);
}

void Painter2D::circle(glm::vec2 centre, float radius, glm::vec4 colour) {
    roundedBox(centre, glm::vec2(radius), {1, 0}, radius, 0.0f, colour);
}

void Painter2D::ring(glm::vec2 centre, float radius, float thickness, glm::vec4 colour) {
    if (thickness <= 0.0f) return;
    roundedBox(centre, glm::vec2(radius), {1, 0}, radius, thickness, colour);
}

void Painter2D::line(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 colour) {
    const glm::vec2 along = b - a;
    const float length = glm::length(along);
    if (length < 1e-4f) return;
    roundedBox(0.5f * (a + b), {0.5f * length, 0.5f * thickness}, along / length, 0.0f, 0.0f, colour);
}

void Painter2D::text(const Font& font, std::string_view text, glm::vec2 position, float pixelHeight, glm::vec4 colour,
                     Align align) {
    if (text.empty() || pixelHeight <= 0.0f || colour.a <= 0.0f) return;
    glyphScratch_.clear();
    font.layout(text, pixelHeight, position, align, glyphScratch_);
    const GLuint atlas = font.atlas().id();
    for (const Font::GlyphQuad& g : glyphScratch_) {
        quad({g.min, g.uvMin, {}, colour, kGlyph}, {{g.max.x, g.min.y}, {g.uvMax.x, g.uvMin.y}, {}, colour, kGlyph},
             {g.max, g.uvMax, {}, colour, kGlyph}, {{g.min.x, g.max.y}, {g.uvMin.x, g.uvMax.y}, {}, colour, kGlyph},
             atlas);
    }
}

void Painter2D::textInRect(const Font& font, std::string_view text, Rect r, float pixelHeight, glm::vec4 colour) {
    const glm::vec2 room = r.size();
    glm::vec2 size = font.measure(text, pixelHeight);
    // Measured size scales with the pixel height, so one division finds the fit.
    float fit = 1.0f;
    if (size.x > room.x && size.x > 0.0f) fit = room.x / size.x;
    if (size.y * fit > room.y && size.y > 0.0f) fit = room.y / size.y;
    const float height = pixelHeight * fit;
    size *= fit;
    this->text(font, text, {r.centre().x, r.centre().y - 0.5f * size.y}, height, colour, Align::Centre);
}

void Painter2D::growIndices(std::size_t quads) {
    if (quads <= indexedQuads_) return;
    indexedQuads_ = std::max(quads, 2 * indexedQuads_);
    std::vector<std::uint32_t> indices;
    indices.reserve(indexedQuads_ * 6);
    for (std::uint32_t q = 0; q < indexedQuads_; ++q) {
        const std::uint32_t v = q * 4;
        indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
    indexBuffer_.upload(indices.data(), indices.size() * sizeof(std::uint32_t), GL_STATIC_DRAW);
}

void Painter2D::end() {
    drawCalls_ = 0;
    if (vertices_.empty()) return;
    vertexArray_.bind();
    growIndices(vertices_.size() / 4);
    vertexBuffer_.upload(vertices_.data(), vertices_.size() * sizeof(Vertex));

    glViewport(0, 0, framebuffer_.x, framebuffer_.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    ShaderProgram::set(framebufferUniform_, glm::vec2(framebuffer_));
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& batch : batches_) {
        glBindTexture(GL_TEXTURE_2D, batch.atlas);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(batch.firstQuad * 6 * sizeof(std::uint32_t)));
        ++drawCalls_;
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace render
