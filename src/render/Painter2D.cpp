#include "render/Painter2D.h"

#include "render/ShaderSources.h"

#include <algorithm>
#include <cstdint>

namespace render {

namespace {
// Quads reach one pixel past a shape's edge so that its anti-aliased rim is drawn.
constexpr float kRim = 1.0f;
// Below this many square pixels spared the distance test a shape stays one
// quad: an extra draw call would cost more than the test it saves.
constexpr float kLeastSplit = 48.0f * 16.0f;
// An opaque area smaller than this is not worth telling the caller about.
constexpr float kLeastCover = 96.0f * 96.0f;

bool onWholePixels(glm::vec2 p) { return p == glm::round(p); }

} // namespace

Painter2D::Program::Program(ShaderId id, ShaderDialect dialect)
    : program(makeProgram(id, dialect)), framebuffer(program.uniform("uFramebuffer")) {}

// In Kind's order.
Painter2D::Painter2D(ShaderDialect dialect)
    : programs_{Program(ShaderId::PainterPlain, dialect), Program(ShaderId::PainterGlyph, dialect),
                Program(ShaderId::PainterShape, dialect)} {
    vertexArray_.bind();
    vertexBuffer_.bind();
    constexpr std::size_t stride = sizeof(Vertex);
    VertexArray::floatAttribute(0, 2, stride, offsetof(Vertex, position));
    VertexArray::floatAttribute(1, 2, stride, offsetof(Vertex, local));
    VertexArray::floatAttribute(2, 4, stride, offsetof(Vertex, shape));
    VertexArray::floatAttribute(3, 4, stride, offsetof(Vertex, colour));
    indexBuffer_.bind();
    glBindVertexArray(0);
    const ShaderProgram& glyphs = programs_[static_cast<std::size_t>(Kind::Glyph)].program;
    glyphs.use();
    ShaderProgram::set(glyphs.uniform("uAtlas"), 0);
}

const Painter2D::Program& Painter2D::programFor(Kind kind) const {
    return programs_[static_cast<std::size_t>(kind == Kind::Opaque ? Kind::Plain : kind)];
}

void Painter2D::begin(glm::ivec2 framebufferPixels, bool foldCovers) {
    framebuffer_ = framebufferPixels;
    foldCovers_ = foldCovers;
    below_ = {};
    vertices_.clear();
    batches_.clear();
}

void Painter2D::quad(const Vertex& topLeft, const Vertex& topRight, const Vertex& bottomRight, const Vertex& bottomLeft,
                     Kind kind, GLuint atlas) {
    if (kind == Kind::Opaque) hideUnder({topLeft.position, bottomRight.position});
    const bool needsNewRun = batches_.empty() || batches_.back().kind != kind || batches_.back().atlas != atlas;
    const glm::vec2 lo =
        glm::min(glm::min(topLeft.position, topRight.position), glm::min(bottomRight.position, bottomLeft.position));
    const glm::vec2 hi =
        glm::max(glm::max(topLeft.position, topRight.position), glm::max(bottomRight.position, bottomLeft.position));
    if (needsNewRun) batches_.push_back({kind, atlas, vertices_.size() / 4, 0, {lo, hi}});
    Batch& batch = batches_.back();
    ++batch.quadCount;
    batch.bounds = {glm::min(batch.bounds.min, lo), glm::max(batch.bounds.max, hi)};
    vertices_.insert(vertices_.end(), {topLeft, topRight, bottomRight, bottomLeft});
}

Painter2D::Vertex Painter2D::mixed(const Vertex& a, const Vertex& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::mix(a.local, b.local, t), a.shape,
            glm::mix(a.colour, b.colour, t)};
}

void Painter2D::hideUnder(const Rect& opaque) {
    // What an opaque box is drawn over never shows: a quad wholly under it is
    // not drawn, and one it covers across a side is cut back to what stays in
    // view. Every quad's attributes are affine across it, so the cut quad
    // gives each pixel left the same values.
    for (const Batch& batch : batches_) {
        if (batch.bounds.max.x <= opaque.min.x || batch.bounds.min.x >= opaque.max.x ||
            batch.bounds.max.y <= opaque.min.y || batch.bounds.min.y >= opaque.max.y)
            continue; // none of its quads is under the box
        for (std::size_t q = batch.firstQuad; q < batch.firstQuad + batch.quadCount; ++q) hideQuadUnder(q, opaque);
    }
}

void Painter2D::hideQuadUnder(std::size_t quadIndex, const Rect& opaque) {
    Vertex* v = &vertices_[4 * quadIndex]; // top-left, top-right, bottom-right, bottom-left
    const glm::vec2 lo = glm::min(glm::min(v[0].position, v[1].position), glm::min(v[2].position, v[3].position));
    const glm::vec2 hi = glm::max(glm::max(v[0].position, v[1].position), glm::max(v[2].position, v[3].position));
    if (hi.x <= lo.x || hi.y <= lo.y) return; // already left out
    if (lo.x >= opaque.min.x && lo.y >= opaque.min.y && hi.x <= opaque.max.x && hi.y <= opaque.max.y) {
        for (int i = 1; i < 4; ++i) v[i].position = v[0].position;
        return;
    }
    const bool upright = v[0].position == lo && v[2].position == hi && v[1].position == glm::vec2(hi.x, lo.y) &&
                         v[3].position == glm::vec2(lo.x, hi.y);
    if (!upright) return;
    // The corners on the quad's low and high side along `axis`, in pairs.
    const auto cutAlong = [&](int axis, std::array<int, 2> low, std::array<int, 2> high) {
        const float from = lo[axis], to = hi[axis];
        if (opaque.min[axis] <= from && opaque.max[axis] > from && opaque.max[axis] < to) { // covers the low end
            const float t = (opaque.max[axis] - from) / (to - from);
            for (int k = 0; k < 2; ++k) {
                v[low[k]] = mixed(v[low[k]], v[high[k]], t);
                v[low[k]].position[axis] = opaque.max[axis];
            }
        } else if (opaque.max[axis] >= to && opaque.min[axis] > from && opaque.min[axis] < to) { // the high end
            const float t = (to - opaque.min[axis]) / (to - from);
            for (int k = 0; k < 2; ++k) {
                v[high[k]] = mixed(v[high[k]], v[low[k]], t);
                v[high[k]].position[axis] = opaque.min[axis];
            }
        }
    };
    if (opaque.min.x <= lo.x && opaque.max.x >= hi.x)
        cutAlong(1, {0, 1}, {3, 2}); // across its full width: cut from the top or the bottom
    else if (opaque.min.y <= lo.y && opaque.max.y >= hi.y)
        cutAlong(0, {0, 3}, {1, 2}); // across its full height: from the left or the right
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
    const auto at = [&](glm::vec2 local) {
        return Vertex{centre + axis * local.x + across * local.y, local, shape, colour};
    };
    if (thickness <= 0.0f && axis == glm::vec2(1, 0) && splitFilled(centre, halfSize, radius, colour)) return;
    // An outline's distance inside |p| <= halfSize - max(radius, thickness + 1)
    // is at most -(thickness + 1): no coverage at all, so that middle is left
    // out and only the band round it is drawn (a banner's frame is otherwise
    // a second full banner of pixels).
    const glm::vec2 core = halfSize - std::max(radius, thickness + 1.0f);
    const bool worthSplitting =
        thickness > 0.0f && axis == glm::vec2(1, 0) && core.x > 0.0f && core.y > 0.0f && core.x * core.y >= kLeastSplit;
    if (!worthSplitting) {
        quad(at({-reach.x, -reach.y}), at({reach.x, -reach.y}), at(reach), at({-reach.x, reach.y}), Kind::Shape);
        return;
    }
    const std::array<float, 4> xs{-reach.x, -core.x, core.x, reach.x};
    const std::array<float, 4> ys{-reach.y, -core.y, core.y, reach.y};
    const auto piece = [&](int x0, int y0, int x1, int y1) {
        quad(at({xs[x0], ys[y0]}), at({xs[x1], ys[y0]}), at({xs[x1], ys[y1]}), at({xs[x0], ys[y1]}), Kind::Shape);
    };
    piece(0, 0, 3, 1);
    piece(0, 2, 3, 3);
    piece(0, 1, 1, 2);
    piece(2, 1, 3, 2);
}

bool Painter2D::splitFilled(glm::vec2 centre, glm::vec2 halfSize, float radius, glm::vec4 colour) {
    // Away from its corners a filled box's distance is across one edge alone:
    // full coverage up to half a pixel inside the edge, then a ramp to none half
    // a pixel outside it, which a quad's colour gives by interpolation. So
    // only the four corner squares need the distance test (a pill's two ends,
    // where its straight edges have no length); the rest is the plain
    // program's, with blending off where the box is opaque. The pieces share
    // their edges exactly, so that no pixel is drawn twice.
    const float round = std::max(radius, 1.0f);
    const glm::vec2 inner = halfSize - round; // where the straight edges run
    const glm::vec2 reach = halfSize + kRim;
    const float spared = 4.0f * (reach.x * reach.y - (round + kRim) * (round + kRim));
    if (inner.x < 0.0f || inner.y < 0.0f || spared < kLeastSplit) return false;
    const glm::vec4 shape(halfSize, radius, 0.0f);
    const glm::vec4 clear(glm::vec3(colour), 0.0f);
    const auto at = [&](glm::vec2 local, glm::vec4 c) { return Vertex{centre + local, local, shape, c}; };
    // Corners in quad order from the top-left; the colour is each one's.
    const auto piece = [&](glm::vec2 lo, glm::vec2 hi, Kind kind, std::array<glm::vec4, 4> c) {
        if (hi.x <= lo.x || hi.y <= lo.y) return;
        quad(at(lo, c[0]), at({hi.x, lo.y}, c[1]), at(hi, c[2]), at({lo.x, hi.y}, c[3]), kind);
    };
    const glm::vec2 full = halfSize - 0.5f; // full coverage up to here
    const glm::vec2 none = halfSize + 0.5f; // none from here
    // The ramps, each from full coverage on its inner side to none on its outer.
    piece({-inner.x, -none.y}, {inner.x, -full.y}, Kind::Plain, {clear, clear, colour, colour});
    piece({-inner.x, full.y}, {inner.x, none.y}, Kind::Plain, {colour, colour, clear, clear});
    piece({-none.x, -inner.y}, {-full.x, inner.y}, Kind::Plain, {clear, colour, colour, clear});
    piece({full.x, -inner.y}, {none.x, inner.y}, Kind::Plain, {colour, clear, clear, colour});
    // The middle: a band across between the side edges' full parts, and those two.
    const Kind middle = colour.a >= 1.0f ? Kind::Opaque : Kind::Plain;
    const std::array<glm::vec4, 4> same{colour, colour, colour, colour};
    piece({-inner.x, -full.y}, {inner.x, full.y}, middle, same);
    piece({-full.x, -inner.y}, {-inner.x, inner.y}, middle, same);
    piece({inner.x, -inner.y}, {full.x, inner.y}, middle, same);
    // The corners, through the distance test.
    for (const glm::vec2 side : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
        const glm::vec2 a = side * inner, b = side * reach;
        piece(glm::min(a, b), glm::max(a, b), Kind::Shape, same);
    }
    if (foldCovers_ && colour.a >= 1.0f) noteOpaque({centre - inner, centre + inner});
    return true;
}

void Painter2D::rect(Rect r, glm::vec4 colour, float cornerRadius) {
    // The distance test would give every pixel of such a box full coverage:
    // the quad alone says the same (a full-screen backdrop is most of a frame's pixels).
    if (cornerRadius <= 0.0f && onWholePixels(r.min) && onWholePixels(r.max)) {
        if (r.max.x <= r.min.x || r.max.y <= r.min.y || colour.a <= 0.0f) return;
        if (foldCovers_ && r.min.x <= 0.0f && r.min.y <= 0.0f && r.max.x >= static_cast<float>(framebuffer_.x) &&
            r.max.y >= static_cast<float>(framebuffer_.y)) {
            foldCover(colour);
            return;
        }
        if (foldCovers_ && colour.a >= 1.0f) noteOpaque(r);
        const auto corner = [&](glm::vec2 p) { return Vertex{p, {}, {}, colour}; };
        quad(corner(r.min), corner({r.max.x, r.min.y}), corner(r.max), corner({r.min.x, r.max.y}),
             colour.a >= 1.0f ? Kind::Opaque : Kind::Plain);
        return;
    }
    roundedBox(r.centre(), 0.5f * r.size(), {1, 0}, cornerRadius, 0.0f, colour);
}

void Painter2D::foldCover(glm::vec4 colour) {
    const float a = std::min(colour.a, 1.0f);
    const glm::vec3 c(colour);
    if (a >= 1.0f) {
        vertices_.clear();
        batches_.clear();
        below_ = {true, glm::vec4(0.0f)};
        clearColour_ = glm::vec4(c, 1.0f);
        return;
    }
    // Blending is linear in the colours: a quad mixed towards the cover,
    // over a background mixed towards it, gives what the cover over both
    // would have.
    for (Vertex& v : vertices_) v.colour = glm::vec4(glm::mix(glm::vec3(v.colour), c, a), v.colour.a);
    if (below_.hidden) {
        clearColour_ = glm::vec4(glm::mix(glm::vec3(clearColour_), c, a), 1.0f);
        return;
    }
    // Two veils in turn are one: what is left of the background multiplies,
    // and the first veil's colour is itself veiled by the second.
    const float before = below_.veil.a;
    const float amount = 1.0f - (1.0f - before) * (1.0f - a);
    const glm::vec3 mixed = (glm::vec3(below_.veil) * before * (1.0f - a) + c * a) / amount;
    below_.veil = glm::vec4(mixed, amount);
}

void Painter2D::noteOpaque(Rect r) {
    const glm::vec2 size(framebuffer_);
    r = {glm::ceil(glm::max(r.min, glm::vec2(0.0f))), glm::floor(glm::min(r.max, size))};
    if (r.max.x <= r.min.x || r.max.y <= r.min.y) return;
    if (r.min.x <= 0.0f && r.max.x >= size.x && (r.min.y <= 0.0f || r.max.y >= size.y)) {
        if (r.min.y <= 0.0f) below_.hiddenRows.x = std::max(below_.hiddenRows.x, static_cast<int>(r.max.y));
        if (r.max.y >= size.y) below_.hiddenRows.y = std::max(below_.hiddenRows.y, static_cast<int>(size.y - r.min.y));
        return;
    }
    // Too small to pay for a draw of its own; else in place of the smallest kept.
    const auto area = [](const Rect& a) { return (a.max.x - a.min.x) * (a.max.y - a.min.y); };
    if (area(r) < kLeastCover) return;
    if (below_.coverCount < kMostCovers) {
        below_.covers[below_.coverCount++] = r;
        return;
    }
    Rect* smallest = std::min_element(below_.covers.begin(), below_.covers.end(),
                                      [&](const Rect& x, const Rect& y) { return area(x) < area(y); });
    if (area(*smallest) < area(r)) *smallest = r;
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
        quad({g.min, g.uvMin, {}, colour}, {{g.max.x, g.min.y}, {g.uvMax.x, g.uvMin.y}, {}, colour},
             {g.max, g.uvMax, {}, colour}, {{g.min.x, g.max.y}, {g.uvMin.x, g.uvMax.y}, {}, colour}, Kind::Glyph,
             atlas);
    }
}

namespace {
// The share of `pixelHeight` at which `size` (the text measured at it) fits in `room`.
float fitIn(glm::vec2 size, glm::vec2 room) {
    // Measured size scales with the pixel height, so one division finds the fit.
    float fit = 1.0f;
    if (size.x > room.x && size.x > 0.0f) fit = room.x / size.x;
    if (size.y * fit > room.y && size.y > 0.0f) fit = room.y / size.y;
    return fit;
}
} // namespace

float Painter2D::fittedHeight(const Font& font, std::string_view text, glm::vec2 room, float pixelHeight) {
    return pixelHeight * fitIn(font.measure(text, pixelHeight), room);
}

void Painter2D::textInRect(const Font& font, std::string_view text, Rect r, float pixelHeight, glm::vec4 colour) {
    glm::vec2 size = font.measure(text, pixelHeight);
    const float fit = fitIn(size, r.size());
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
    if (below_.hidden) {
        glViewport(0, 0, framebuffer_.x, framebuffer_.y);
        glClearColor(clearColour_.r, clearColour_.g, clearColour_.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (vertices_.empty()) return;
    vertexArray_.bind();
    growIndices(vertices_.size() / 4);
    vertexBuffer_.upload(vertices_.data(), vertices_.size() * sizeof(Vertex));

    glViewport(0, 0, framebuffer_.x, framebuffer_.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    const Program* inUse = nullptr;
    bool blending = true;
    for (const Batch& batch : batches_) {
        const Program& program = programFor(batch.kind);
        if (&program != inUse) {
            program.program.use();
            ShaderProgram::set(program.framebuffer, glm::vec2(framebuffer_));
            inUse = &program;
        }
        if (const bool blend = batch.kind != Kind::Opaque; blend != blending) {
            if (blend)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
            blending = blend;
        }
        if (batch.kind == Kind::Glyph) glBindTexture(GL_TEXTURE_2D, batch.atlas);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(batch.firstQuad * 6 * sizeof(std::uint32_t)));
        ++drawCalls_;
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace render
