#pragma once
// Lit, batched 3D drawing. Between begin() and end() the caller lists what is
// in view; end() draws it all: opaque shapes instanced (one draw call per
// shape kind), the ground, stripes and contact shadows blended over it, then
// see-through shapes. Needs a current GL context for its whole life.
#include "render/Camera.h"
#include "render/GlObjects.h"
#include "render/GroundPieces.h"
#include "render/Lighting.h"
#include "render/OpenBands.h"
#include "render/Rect.h"
#include "render/Shape.h"
#include "render/ShapeSink.h"

#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace render {

class SceneRenderer final : public ShapeSink {
public:
    explicit SceneRenderer(ShaderDialect dialect = ShaderDialect::Desktop);

    // Sets the viewport and clears colour (to the sky) and depth. Nothing is
    // drawn in the rows `hiddenRows` counts at the top (x) and bottom (y),
    // nor in the window rectangles `covers`: something opaque drawn afterwards
    // covers them. (The world is drawn band by band round them, each band
    // under a scissor; a cover that would make too many bands is marked
    // nearest in the depth buffer instead, so that every pixel drawn there
    // fails its depth test before it is shaded.)
    void begin(const Camera& camera, glm::ivec2 viewportPixels, const Lighting& lighting,
               glm::ivec2 hiddenRows = glm::ivec2(0), std::span<const Rect> covers = {});
    // A colour alpha below 1 makes the shape see-through (drawn after the
    // opaque world, unsorted). Models must not mirror (no negative scale).
    void drawShape(Shape shape, const glm::mat4& model, glm::vec4 colour) override;
    // An endless plane at y = 0 in a checker of `tileMetres` squares that
    // fades into the fog. The last call in a frame wins.
    void drawGround(glm::vec4 colourA, glm::vec4 colourB, float tileMetres) override;
    // The unit square of the XZ plane (y = 0) under `model`, cut along its
    // local X into `stripes` bands alternating a, b, a, ... Colour alpha blends.
    void drawStripes(const glm::mat4& model, glm::vec4 a, glm::vec4 b, float stripes) override;
    // A soft dark blob just above the ground under a vehicle or object:
    // `halfExtents` along its local X and Z, turned by `yawDegrees` about +Y
    // (positive turns +Z towards +X); `darkness` 0..1 is the blob's opacity.
    void drawContactShadow(glm::vec3 centreOnGround, glm::vec2 halfExtents, float yawDegrees, float darkness) override;
    void end();

    // GL draw calls made by the last end().
    int drawCalls() const { return drawCalls_; }
    // Whether what opaque boxes hide of the ground is left undrawn (the same
    // picture for fewer pixels); off, the whole ground is drawn, to compare.
    void setGroundCuts(bool on) { groundCuts_ = on; }

private:
    struct GroundHole {
        std::size_t instance; // of the opaque boxes
        float distance;       // from the camera, for the nearest first
    };
    struct Instance {
        glm::mat4 model;
        glm::vec4 colour;
    };
    struct ShapeBatch {
        VertexArray vertexArray;
        Buffer vertices{GL_ARRAY_BUFFER};
        Buffer indices{GL_ELEMENT_ARRAY_BUFFER};
        Buffer instances{GL_ARRAY_BUFFER};
        GLsizei indexCount = 0;
        std::vector<Instance> opaque;
        std::vector<Instance> seeThrough;
    };
    struct DecalVertex {
        glm::vec3 position;
        glm::vec2 local;
        glm::vec4 colourA;
        glm::vec4 colourB;
        glm::vec3 normal;
        float param; // a stripe's count of bands, a shadow's darkness
    };
    struct SkyVertex {
        glm::vec2 position; // clip space
        glm::vec3 colour;
    };
    static constexpr int kSkyRows = 12;
    struct Ground {
        glm::vec4 colourA;
        glm::vec4 colourB;
        float tileMetres;
    };
    // Uniform locations every lit program has.
    struct LitUniforms {
        GLint viewProjection, sunDirection, sunColour, ambient, fogColour, fogRange, cameraPosition, veil;
    };
    // The two ground programs' (the near one has no fog).
    struct GroundProgram {
        explicit GroundProgram(ShaderProgram p);
        ShaderProgram program;
        GLint viewProjection, colourA, colourB, checkerScale, cameraPosition, fogColour, fog;
    };

    static LitUniforms litUniforms(const ShaderProgram& program);
    static bool outOfView(const glm::mat4& model, const std::array<glm::vec4, 6>& frustum);
    void useLit(const ShaderProgram& program, const LitUniforms& uniforms) const;
    void setUpShapes();
    // Everything listed, in the current scissor.
    void drawWorld();
    void drawInstances(ShapeBatch& batch, const std::vector<Instance>& instances);
    // The ground's pieces for the frame, into groundTriangles_ and its buffer.
    void cutGround();
    void drawGroundPlane();
    // `count` of the ground's triangle corners from `first`, by `ground`.
    void drawGroundPieces(std::size_t first, std::size_t count, const GroundProgram& ground);
    void drawDecals();
    // The height (clip space) under which the ground covers every pixel; -1: none known.
    float skyBottom(const glm::mat4& toWorld) const;
    // The boxes nearest the camera that hide the ground, nearest first.
    void gatherGroundCuts();
    // What the box `hole` hides of the ground, into hidden_.
    void hiddenOf(const GroundHole& hole);
    void drawSky();
    void markCovered(glm::ivec2 viewportPixels, std::span<const Rect> covers);
    // The veil with its share kept within 0 to 1.
    glm::vec4 veil() const { return {glm::vec3(lighting_.veil), glm::clamp(lighting_.veil.a, 0.0f, 1.0f)}; }
    glm::vec3 veiled(glm::vec3 colour) const { return glm::mix(colour, glm::vec3(veil()), veil().a); }

    ShaderProgram sceneProgram_;
    GroundProgram groundProgram_;
    GroundProgram nearGroundProgram_;
    ShaderProgram stripesProgram_;
    ShaderProgram shadowProgram_;
    ShaderProgram skyProgram_;
    LitUniforms sceneUniforms_;
    LitUniforms stripesUniforms_;
    LitUniforms shadowUniforms_;
    GLint skyDepth_;

    std::array<ShapeBatch, kShapeCount> shapes_;
    VertexArray groundPieceArray_;
    Buffer groundPieceVertices_{GL_ARRAY_BUFFER};
    VertexArray decalArray_;
    Buffer decalVertices_{GL_ARRAY_BUFFER};
    VertexArray skyArray_;
    Buffer skyVertices_{GL_ARRAY_BUFFER};

    Camera camera_;
    glm::mat4 viewProjection_{1.0f};
    std::array<glm::vec4, 6> frustum_{};
    Lighting lighting_;
    std::optional<Ground> ground_;
    std::vector<GroundHole> groundHoles_;
    std::size_t cuts_ = 0; // of groundHoles_, the nearest
    std::vector<glm::vec2> hidden_;
    std::vector<glm::vec2> nearGround_; // where the ground is short of the fog's start
    GroundPieces groundPieces_;
    GroundPieces nearGroundPieces_;
    std::vector<glm::vec2> groundTriangles_; // the near pieces', then the rest's
    std::size_t nearGroundTriangles_ = 0;
    std::vector<DecalVertex> stripes_;
    std::vector<DecalVertex> shadows_;
    std::vector<DecalVertex> decalUpload_;
    int drawCalls_ = 0;
    // Where the world is drawn when rows or covers are left out, band by band.
    OpenBands bands_;
    bool banded_ = false;
    bool inBand_ = false; // in end(), drawing one band: shapes out of bandFrustum_ are left out
    std::array<glm::vec4, 6> bandFrustum_{};
    std::vector<Instance> bandInstances_;
    glm::ivec2 viewport_{0};
    bool groundCuts_ = true;
};

} // namespace render
