#pragma once
// Immediate-mode 2D drawing in window pixels, origin top-left, y down. Calls
// between begin() and end() are batched; end() draws them in order with one
// draw call per run of quads of one kind (plain boxes, glyphs of one font,
// rounded shapes), each kind with a program of its own. Shapes are rounded
// boxes drawn by signed distance in the fragment shader, so their edges are
// smooth at any size.
#include "render/Align.h"
#include "render/Font.h"
#include "render/GlObjects.h"
#include "render/Rect.h"

#include <glm/glm.hpp>

#include <array>
#include <string_view>
#include <vector>

namespace render {

enum class ShaderId;

class Painter2D {
public:
    explicit Painter2D(ShaderDialect dialect = ShaderDialect::Desktop);

    // What lies under this frame's 2D layer once full-screen covers are
    // folded into it: hidden (an opaque cover: the layer clears the frame to
    // it instead), or veiled, each colour mixed `veil.a` of the way to
    // `veil.rgb` (a translucent cover), which the caller then applies itself.
    // `hiddenRows` counts the rows at the top (x) and bottom (y) of the
    // framebuffer that opaque boxes of its full width cover (an ad's banner),
    // and `covers` are the largest other whole-pixel areas that opaque boxes
    // or plates paint over (a panel's card): nothing under them shows, so the
    // caller need not draw it, or can make it cheap.
    static constexpr std::size_t kMostCovers = 6;
    struct Below {
        bool hidden = false;
        glm::vec4 veil{0.0f};
        glm::ivec2 hiddenRows{0};
        std::array<Rect, kMostCovers> covers{};
        std::size_t coverCount = 0;
    };

    // With `foldCovers`, a plain box over the whole framebuffer is not drawn:
    // its colour is mixed into everything drawn before it, and below() tells
    // the caller what to do with what lies under the layer. A full-screen
    // box is most of a frame's pixels on a software renderer.
    void begin(glm::ivec2 framebufferPixels, bool foldCovers = false);
    const Below& below() const { return below_; }
    void rect(Rect rect, glm::vec4 colour, float cornerRadius = 0.0f);
    // The band `thickness` wide just inside the rectangle's edge.
    void rectOutline(Rect rect, glm::vec4 colour, float thickness, float cornerRadius = 0.0f);
    void circle(glm::vec2 centre, float radius, glm::vec4 colour);
    // The band between radius - thickness and radius.
    void ring(glm::vec2 centre, float radius, float thickness, glm::vec4 colour);
    void line(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 colour);
    // `position` is the top-left, top-centre or top-right of the text by
    // `align`. The font must live until end().
    void text(const Font& font, std::string_view text, glm::vec2 position, float pixelHeight, glm::vec4 colour,
              Align align = Align::Left);
    // Centred both ways in `rect`, at `pixelHeight` or smaller if it would not fit.
    void textInRect(const Font& font, std::string_view text, Rect rect, float pixelHeight, glm::vec4 colour);
    // The height textInRect sets `text` at in `room`: `pixelHeight`, or less where it would not fit.
    static float fittedHeight(const Font& font, std::string_view text, glm::vec2 room, float pixelHeight);
    // Draws everything since begin() with blending on and depth testing off.
    void end();

    // GL draw calls made by the last end().
    int drawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 local; // pixels from the shape's centre, or atlas coordinates for a glyph
        glm::vec4 shape; // half width, half height, corner radius, outline thickness (0: filled)
        glm::vec4 colour;
    };
    // An opaque plain box is drawn with blending off: its colour replaces
    // what is under it exactly as blending at alpha 1 would, and a software
    // renderer then writes its pixels without reading them first.
    enum class Kind { Plain, Glyph, Shape, Opaque };
    static constexpr std::size_t kPrograms = 3; // an opaque box uses the plain boxes' program
    // A run of quads of one kind, drawn with one atlas bound (glyphs only).
    struct Batch {
        Kind kind;
        GLuint atlas;
        std::size_t firstQuad;
        std::size_t quadCount;
        Rect bounds; // of its quads as they were added
    };

    void roundedBox(glm::vec2 centre, glm::vec2 halfSize, glm::vec2 axis, float radius, float thickness,
                    glm::vec4 colour);
    // A filled axis-aligned box as plain pieces and four distance-tested
    // corners; false where it is too small to be worth it.
    bool splitFilled(glm::vec2 centre, glm::vec2 halfSize, float radius, glm::vec4 colour);
    void quad(const Vertex& topLeft, const Vertex& topRight, const Vertex& bottomRight, const Vertex& bottomLeft,
              Kind kind, GLuint atlas = 0);
    void hideUnder(const Rect& opaque);
    void hideQuadUnder(std::size_t quadIndex, const Rect& opaque);
    // The vertex `t` of the way from a to b (on one edge of a quad).
    static Vertex mixed(const Vertex& a, const Vertex& b, float t);
    void growIndices(std::size_t quads);
    void foldCover(glm::vec4 colour);
    void noteOpaque(Rect rect);

    struct Program {
        Program(ShaderId id, ShaderDialect dialect);
        ShaderProgram program;
        GLint framebuffer;
    };
    std::array<Program, kPrograms> programs_;
    const Program& programFor(Kind kind) const;
    VertexArray vertexArray_;
    Buffer vertexBuffer_{GL_ARRAY_BUFFER};
    Buffer indexBuffer_{GL_ELEMENT_ARRAY_BUFFER};
    std::size_t indexedQuads_ = 0; // quads the index buffer covers
    glm::ivec2 framebuffer_{0};
    bool foldCovers_ = false;
    Below below_;
    glm::vec4 clearColour_{0.0f}; // the opaque cover's, veiled by the covers over it: when below_.hidden
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<Font::GlyphQuad> glyphScratch_;
    int drawCalls_ = 0;
};

} // namespace render
