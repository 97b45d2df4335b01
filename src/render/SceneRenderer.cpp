#include "render/SceneRenderer.h"

#include "render/ShaderSources.h"
#include "render/ShapeMeshes.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace render {

namespace {

// Contact shadows are lifted off the ground (and polygon-offset) so they
// never fight it for depth.
constexpr float kShadowLift = 0.01f;
// The shadow quad reaches this far past the half extents, room for its soft edge.
constexpr float kShadowReach = 1.3f;
// What a box hides of the ground is cut this far inside its edges, so that
// rounding can open no gap between the ground and what stands on it.
constexpr float kGroundCutInset = 0.02f;
// The pieces left of the ground overlap by this much, half the inset.
constexpr float kGroundPieceOverlap = 0.01f;
// Only what the boxes nearest the camera hide is cut out of the ground: near,
// it is many pixels; far, few against the extra edges the cuts make.
constexpr std::size_t kMostGroundCuts = 32;
constexpr float kFarthestGroundCut = 120.0f;
// At most this many covered rectangles are marked in the depth buffer.
constexpr std::size_t kMostCovers = 8;
// Sides of the polygon inside the circle on the ground where the fog starts.
constexpr int kNearGroundSides = 8;
// The fogged ground reaches this far into that polygon: the two draw the
// same there, and far off a centimetre's overlap is less than the rounding
// of a pixel's edge.
constexpr float kNearGroundOverlap = 0.5f;

} // namespace

SceneRenderer::SceneRenderer(ShaderDialect dialect)
    : sceneProgram_(makeProgram(ShaderId::Scene, dialect)),
      groundProgram_(makeProgram(ShaderId::Ground, dialect)),
      nearGroundProgram_(makeProgram(ShaderId::NearGround, dialect)),
      stripesProgram_(makeProgram(ShaderId::Stripes, dialect)),
      shadowProgram_(makeProgram(ShaderId::Shadow, dialect)),
      skyProgram_(makeProgram(ShaderId::Sky, dialect)),
      sceneUniforms_(litUniforms(sceneProgram_)),
      stripesUniforms_(litUniforms(stripesProgram_)),
      shadowUniforms_(litUniforms(shadowProgram_)),
      skyDepth_(skyProgram_.uniform("uDepth")) {
    setUpShapes();

    decalArray_.bind();
    decalVertices_.bind();
    constexpr std::size_t stride = sizeof(DecalVertex);
    VertexArray::floatAttribute(0, 3, stride, offsetof(DecalVertex, position));
    VertexArray::floatAttribute(1, 2, stride, offsetof(DecalVertex, local));
    VertexArray::floatAttribute(2, 4, stride, offsetof(DecalVertex, colourA));
    VertexArray::floatAttribute(3, 4, stride, offsetof(DecalVertex, colourB));
    VertexArray::floatAttribute(4, 3, stride, offsetof(DecalVertex, normal));
    VertexArray::floatAttribute(5, 1, stride, offsetof(DecalVertex, param));

    groundPieceArray_.bind();
    groundPieceVertices_.bind();
    VertexArray::floatAttribute(0, 2, sizeof(glm::vec2), 0);

    skyArray_.bind();
    skyVertices_.bind();
    VertexArray::floatAttribute(0, 2, sizeof(SkyVertex), offsetof(SkyVertex, position));
    VertexArray::floatAttribute(1, 3, sizeof(SkyVertex), offsetof(SkyVertex, colour));
    glBindVertexArray(0);
}

// Builds one vertex array per shape kind: locations 0 and 1 step through the mesh, 2 to 6 advance
// once per instance. Meshes are uploaded once, while the instance buffers are filled by
// drawInstances().
void SceneRenderer::setUpShapes() {
    static_assert(sizeof(Instance) == 20 * sizeof(float), "instances are uploaded as packed floats");
    for (int kind = 0; kind < kShapeCount; ++kind) {
        // The loop index serves as both array slot and Shape value, so the enumerators must run
        // from 0 to kShapeCount - 1; drawShape() finds its batch the same way.
        ShapeBatch& batch = shapes_[static_cast<std::size_t>(kind)];
        const MeshData mesh = buildShapeMesh(static_cast<Shape>(kind));
        batch.indexCount = static_cast<GLsizei>(mesh.indices.size());
        batch.vertexArray.bind();
        batch.vertices.upload(mesh.vertices.data(), mesh.vertices.size() * sizeof(MeshVertex), GL_STATIC_DRAW);
        VertexArray::floatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
        VertexArray::floatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
        // The element buffer binding belongs to the bound vertex array, so this upload has to come
        // after the bind above. The 16-bit indices match GL_UNSIGNED_SHORT in drawInstances().
        batch.indices.upload(mesh.indices.data(), mesh.indices.size() * sizeof(std::uint16_t), GL_STATIC_DRAW);
        batch.instances.bind();
        // A mat4 attribute fills four locations, one per column. The columns start at bytes 0, 16,
        // 32 and 48, and the colour follows at 64 in location 6.
        for (GLuint column = 0; column < 4; ++column) {
            VertexArray::floatAttribute(2 + column, 4, sizeof(Instance), column * sizeof(glm::vec4), 1);
        }
        VertexArray::floatAttribute(6, 4, sizeof(Instance), offsetof(Instance, colour), 1);
    }
    glBindVertexArray(0);
}

SceneRenderer::GroundProgram::GroundProgram(ShaderProgram p)
    : program(std::move(p)),
      viewProjection(program.uniform("uViewProjection")),
      colourA(program.uniform("uColourA")),
      colourB(program.uniform("uColourB")),
      checkerScale(program.uniform("uCheckerScale")),
      cameraPosition(program.uniform("uCameraPosition")),
      fogColour(program.uniform("uFogColour")),
      fog(program.uniform("uFog")) {}

// The values fill LitUniforms by position. All its fields are GLint, so a swapped pair would still
// compile and send values to the wrong uniforms.
SceneRenderer::LitUniforms SceneRenderer::litUniforms(const ShaderProgram& program) {
    return {program.uniform("uViewProjection"), program.uniform("uSunDirection"), program.uniform("uSunColour"),
            program.uniform("uAmbient"),        program.uniform("uFogColour"),    program.uniform("uFogRange"),
            program.uniform("uCameraPosition"), program.uniform("uVeil")};
}

// Uniform values are set on the program in use, so use() comes first. Each program keeps its own
// copies, hence the full set is sent for each.
void SceneRenderer::useLit(const ShaderProgram& program, const LitUniforms& u) const {
    program.use();
    ShaderProgram::set(u.viewProjection, viewProjection_);
    const glm::vec3 sun = lighting_.sunDirection;
    // Normalising a zero vector would give NaN and spoil all lighting, so a missing sun direction
    // becomes straight up.
    ShaderProgram::set(u.sunDirection, glm::dot(sun, sun) > 0.0f ? glm::normalize(sun) : glm::vec3(0, 1, 0));
    ShaderProgram::set(u.sunColour, lighting_.sunColour);
    ShaderProgram::set(u.ambient, lighting_.ambient);
    // Fog takes the horizon's colour, so distant ground merges with the sky drawn above it.
    ShaderProgram::set(u.fogColour, lighting_.skyColour);
    // A zero-length fog range would divide by zero in the shader.
    ShaderProgram::set(u.fogRange,
                       glm::vec2(lighting_.fogStart, glm::max(lighting_.fogEnd, lighting_.fogStart + 0.01f)));
    ShaderProgram::set(u.cameraPosition, camera_.position);
    ShaderProgram::set(u.veil, veil());
}

void SceneRenderer::begin(const Camera& camera, glm::ivec2 viewportPixels, const Lighting& lighting,
                          glm::ivec2 hiddenRows, std::span<const Rect> covers) {
    camera_ = camera;
    lighting_ = lighting;
    const float aspect =
        viewportPixels.y > 0 ? static_cast<float>(viewportPixels.x) / static_cast<float>(viewportPixels.y) : 1.0f;
    viewProjection_ = camera.viewProjection(aspect);
    // The view's six sides as planes, inside positive (Gribb and Hartmann's
    // rows of the matrix), each scaled to unit normal.
    const glm::mat4 rows = glm::transpose(viewProjection_);
    for (std::size_t i = 0; i < 3; ++i) {
        frustum_[2 * i] = rows[3] + rows[static_cast<glm::length_t>(i)];
        frustum_[2 * i + 1] = rows[3] - rows[static_cast<glm::length_t>(i)];
    }
    for (glm::vec4& plane : frustum_) plane /= glm::length(glm::vec3(plane));
    for (ShapeBatch& batch : shapes_) {
        batch.opaque.clear();
        batch.seeThrough.clear();
    }
    ground_.reset();
    stripes_.clear();
    shadows_.clear();

    glViewport(0, 0, viewportPixels.x, viewportPixels.y);
    glDepthMask(GL_TRUE); // a masked depth buffer would not clear
    const glm::vec3 clear = veiled(lighting.skyColour);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    // The whole frame: a software renderer clears a whole frame for nothing,
    // but draws a scissored clear as a quad over every pixel of it.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    hiddenRows = glm::clamp(hiddenRows, 0, viewportPixels.y);
    viewport_ = viewportPixels;
    const glm::vec2 size(viewportPixels);
    bands_ = OpenBands({{0.0f, static_cast<float>(hiddenRows.x)}, {size.x, size.y - static_cast<float>(hiddenRows.y)}});
    banded_ = hiddenRows != glm::ivec2(0);
    // The largest covers first, so that the bands' few places go to them;
    // what is not cut out is marked in the depth buffer instead.
    std::array<Rect, kMostCovers> sorted{};
    const std::size_t coverCount = std::min(covers.size(), kMostCovers);
    for (std::size_t i = 0; i < coverCount; ++i) // whole pixels inside it, as a scissor takes them
        sorted[i] = {glm::ceil(glm::max(covers[i].min, glm::vec2(0.0f))), glm::floor(glm::min(covers[i].max, size))};
    const auto area = [](const Rect& r) { return std::max(0.0f, r.size().x) * std::max(0.0f, r.size().y); };
    std::sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(coverCount),
              [&](const Rect& a, const Rect& b) { return area(a) > area(b); });
    std::array<Rect, kMostCovers> marked{};
    std::size_t markedCount = 0;
    for (std::size_t i = 0; i < coverCount; ++i) {
        if (area(sorted[i]) <= 0.0f) continue;
        if (bands_.cut(sorted[i]))
            banded_ = true;
        else
            marked[markedCount++] = sorted[i];
    }
    if (markedCount > 0) markCovered(viewportPixels, std::span(marked).first(markedCount));
}

void SceneRenderer::markCovered(glm::ivec2 viewportPixels, std::span<const Rect> covers) {
    // Drawn with the sky's program at the near plane, into depth alone.
    std::array<SkyVertex, 6 * kMostCovers> vertices;
    std::size_t count = 0;
    const glm::vec2 size(viewportPixels);
    for (const Rect& r : covers.first(std::min(covers.size(), kMostCovers))) {
        const glm::vec2 lo(2.0f * r.min.x / size.x - 1.0f, 1.0f - 2.0f * r.max.y / size.y);
        const glm::vec2 hi(2.0f * r.max.x / size.x - 1.0f, 1.0f - 2.0f * r.min.y / size.y);
        for (const glm::vec2 corner : {lo, glm::vec2(hi.x, lo.y), hi, lo, hi, glm::vec2(lo.x, hi.y)})
            vertices[count++] = {corner, glm::vec3(0.0f)};
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    skyProgram_.use();
    ShaderProgram::set(skyDepth_, -1.0f);
    skyArray_.bind();
    skyVertices_.upload(vertices.data(), count * sizeof(SkyVertex));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(0);
}

bool SceneRenderer::outOfView(const glm::mat4& model, const std::array<glm::vec4, 6>& frustum) {
    // Every unit shape lies in the unit cube, which a sphere of this radius holds.
    const float radius =
        0.5f * (glm::length(glm::vec3(model[0])) + glm::length(glm::vec3(model[1])) + glm::length(glm::vec3(model[2])));
    const glm::vec3 centre(model[3]);
    for (const glm::vec4& plane : frustum)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return true;
    return false;
}

void SceneRenderer::drawShape(Shape shape, const glm::mat4& model, glm::vec4 colour) {
    // A software renderer sets up every triangle of a shape out of view too.
    if (outOfView(model, frustum_)) return;
    ShapeBatch& batch = shapes_[static_cast<std::size_t>(shape)];
    (colour.a < 1.0f ? batch.seeThrough : batch.opaque).push_back({model, colour});
}

void SceneRenderer::drawGround(glm::vec4 colourA, glm::vec4 colourB, float tileMetres) {
    // The ground shader divides by the tile size, so zero or a negative size falls back to 1.
    ground_ = Ground{colourA, colourB, tileMetres > 0.0f ? tileMetres : 1.0f};
}

void SceneRenderer::drawStripes(const glm::mat4& model, glm::vec4 a, glm::vec4 b, float stripes) {
    // The inverse transpose keeps the normal perpendicular under uneven scale. It needs an
    // invertible matrix, so the model's Y scale must not be zero even though the square is flat.
    const glm::vec3 normal = glm::normalize(glm::inverseTranspose(glm::mat3(model)) * glm::vec3(0, 1, 0));
    const auto corner = [&](float x, float z) {
        const glm::vec3 world(model * glm::vec4(x, 0.0f, z, 1.0f));
        // Local coordinates shift from -0.5..0.5 to 0..1 for the fragment shader. With 4 stripes,
        // x = 0.3 falls in band 1 and takes colour b.
        return DecalVertex{world, {x + 0.5f, z + 0.5f}, a, b, normal, stripes};
    };
    const DecalVertex v00 = corner(-0.5f, -0.5f), v10 = corner(0.5f, -0.5f);
    const DecalVertex v01 = corner(-0.5f, 0.5f), v11 = corner(0.5f, 0.5f);
    // Corners are already in world space, so all stripes of a frame share one draw. Winding does
    // not matter, because decals are drawn with culling off.
    stripes_.insert(stripes_.end(), {v00, v10, v11, v00, v11, v01});
}

void SceneRenderer::drawContactShadow(glm::vec3 centreOnGround, glm::vec2 halfExtents, float yawDegrees,
                                      float darkness) {
    const glm::quat yaw = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    const glm::vec3 centre = centreOnGround + glm::vec3(0.0f, kShadowLift, 0.0f);
    const auto corner = [&](float sx, float sz) {
        const glm::vec3 offset = yaw * glm::vec3(sx * halfExtents.x, 0.0f, sz * halfExtents.y);
        // Position and local coordinate grow by the same factor, so local 1 stays on the
        // footprint's edge: a half extent of 2 gives a quad reaching 2.6 with local 1.3, where the
        // shader's fade ends. The two colours stay zero because the shadow's fragment shader does
        // not read them.
        return DecalVertex{centre + kShadowReach * offset,  kShadowReach * glm::vec2(sx, sz), {}, {}, {0, 1, 0},
                           glm::clamp(darkness, 0.0f, 1.0f)};
    };
    const DecalVertex v00 = corner(-1, -1), v10 = corner(1, -1), v01 = corner(-1, 1), v11 = corner(1, 1);
    shadows_.insert(shadows_.end(), {v00, v10, v11, v00, v11, v01});
}

void SceneRenderer::drawInstances(ShapeBatch& batch, const std::vector<Instance>& instances) {
    const std::vector<Instance>* drawn = &instances;
    if (inBand_) {
        bandInstances_.clear();
        for (const Instance& instance : instances)
            if (!outOfView(instance.model, bandFrustum_)) bandInstances_.push_back(instance);
        drawn = &bandInstances_;
    }
    if (drawn->empty()) return;
    batch.instances.upload(drawn->data(), drawn->size() * sizeof(Instance));
    batch.vertexArray.bind();
    glDrawElementsInstanced(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(drawn->size()));
    ++drawCalls_;
}

void SceneRenderer::hiddenOf(const GroundHole& hole) {
    // A box the near plane cuts is drawn only past it: a centimetre past, for rounding.
    const glm::vec4 nearSide = frustum_[4] - glm::vec4(0.0f, 0.0f, 0.0f, 0.01f);
    const Instance& box = shapes_[static_cast<std::size_t>(Shape::Box)].opaque[hole.instance];
    hiddenByBox(box.model, camera_.position, nearSide, 0.0f, hidden_);
}

void SceneRenderer::gatherGroundCuts() {
    groundHoles_.clear();
    cuts_ = 0;
    if (!groundCuts_) return;
    const glm::vec2 eye(camera_.position.x, camera_.position.z);
    const std::vector<Instance>& boxes = shapes_[static_cast<std::size_t>(Shape::Box)].opaque;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const glm::mat4& m = boxes[i].model;
        // Half the box's reach across the ground, roughly; a small box hides too little to pay for its cut.
        const float reach = 0.5f * (glm::length(glm::vec3(m[0])) + glm::length(glm::vec3(m[2])));
        if (reach < 0.5f) continue;
        const float distance = glm::distance(glm::vec2(m[3].x, m[3].z), eye) - reach;
        if (distance < kFarthestGroundCut) groundHoles_.push_back({i, distance});
    }
    cuts_ = std::min(groundHoles_.size(), kMostGroundCuts);
    std::partial_sort(groundHoles_.begin(), groundHoles_.begin() + static_cast<std::ptrdiff_t>(cuts_),
                      groundHoles_.end(),
                      [](const GroundHole& a, const GroundHole& b) { return a.distance < b.distance; });
}

void SceneRenderer::cutGround() {
    groundTriangles_.clear();
    nearGroundTriangles_ = 0;
    if (!ground_) return;
    gatherGroundCuts();
    // The plane follows the camera out to the far plane; its pattern is
    // computed from world positions, so moving it shows no seam. Short of
    // the circle where the fog starts (a polygon inside it) it is drawn
    // without fog, the rest with it.
    const glm::vec2 eye(camera_.position.x, camera_.position.z);
    const float height = camera_.position.y;
    nearGround_.clear();
    if (lighting_.fogStart > std::abs(height)) {
        const float radius = 0.999f * std::sqrt(lighting_.fogStart * lighting_.fogStart - height * height);
        for (int i = 0; i < kNearGroundSides; ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / kNearGroundSides;
            nearGround_.push_back(eye + radius * glm::vec2(std::cos(angle), std::sin(angle)));
        }
    }
    groundPieces_.reset(eye, camera_.farPlane);
    nearGroundPieces_.reset(eye, camera_.farPlane);
    nearGroundPieces_.keepInside(nearGround_); // none, if the eye is not below the fog's start
    groundPieces_.cut(nearGround_, kNearGroundOverlap);
    // Without what the nearest boxes hide, in world units.
    for (std::size_t i = 0; i < cuts_; ++i) {
        hiddenOf(groundHoles_[i]);
        groundPieces_.cut(hidden_, kGroundCutInset);
        nearGroundPieces_.cut(hidden_, kGroundCutInset);
    }
    // One upload for the frame, whatever the number of bands drawing it.
    const std::vector<glm::vec2>& nearTriangles = nearGroundPieces_.triangles(kGroundPieceOverlap);
    groundTriangles_.assign(nearTriangles.begin(), nearTriangles.end());
    nearGroundTriangles_ = groundTriangles_.size();
    const std::vector<glm::vec2>& farTriangles = groundPieces_.triangles(kGroundPieceOverlap);
    groundTriangles_.insert(groundTriangles_.end(), farTriangles.begin(), farTriangles.end());
    if (!groundTriangles_.empty())
        groundPieceVertices_.upload(groundTriangles_.data(), groundTriangles_.size() * sizeof(glm::vec2));
}

void SceneRenderer::drawGroundPlane() {
    if (!ground_) return;
    groundPieceArray_.bind();
    drawGroundPieces(0, nearGroundTriangles_, nearGroundProgram_);
    drawGroundPieces(nearGroundTriangles_, groundTriangles_.size() - nearGroundTriangles_, groundProgram_);
}

void SceneRenderer::drawGroundPieces(std::size_t first, std::size_t count, const GroundProgram& ground) {
    if (count == 0) return;
    ground.program.use();
    ShaderProgram::set(ground.viewProjection, viewProjection_);
    // Facing up everywhere, the ground has one light for the frame: its
    // colours are lit and veiled here, and so is the fog's.
    const glm::vec3 sun = lighting_.sunDirection;
    const float sunUp = glm::dot(sun, sun) > 0.0f ? glm::normalize(sun).y : 1.0f;
    const glm::vec3 light = lighting_.ambient + lighting_.sunColour * std::max(sunUp, 0.0f);
    ShaderProgram::set(ground.colourA, glm::vec4(veiled(glm::vec3(ground_->colourA) * light), 1.0f));
    ShaderProgram::set(ground.colourB, glm::vec4(veiled(glm::vec3(ground_->colourB) * light), 1.0f));
    ShaderProgram::set(ground.checkerScale, 0.5f / ground_->tileMetres);
    ShaderProgram::set(ground.cameraPosition, camera_.position);
    ShaderProgram::set(ground.fogColour, veiled(lighting_.skyColour));
    // A zero-length fog range would divide by zero.
    const float range = std::max(lighting_.fogEnd - lighting_.fogStart, 0.01f);
    ShaderProgram::set(ground.fog, glm::vec2(1.0f / range, -lighting_.fogStart / range));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    ++drawCalls_;
}

void SceneRenderer::drawDecals() {
    if (stripes_.empty() && shadows_.empty()) return;
    // Stripes first, so that shadows darken the stripes under them too.
    decalUpload_.assign(stripes_.begin(), stripes_.end());
    // Both kinds go in one buffer, shadows behind stripes. Two striped quads and one shadow give
    // 12 + 6 vertices, so the shadow draw starts at vertex 12.
    decalUpload_.insert(decalUpload_.end(), shadows_.begin(), shadows_.end());
    decalArray_.bind();
    decalVertices_.upload(decalUpload_.data(), decalUpload_.size() * sizeof(DecalVertex));
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the decals towards the viewer in depth, so they win over the ground
    // they lie on.
    glPolygonOffset(-1.0f, -2.0f);
    if (!stripes_.empty()) {
        useLit(stripesProgram_, stripesUniforms_);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(stripes_.size()));
        ++drawCalls_;
    }
    if (!shadows_.empty()) {
        useLit(shadowProgram_, shadowUniforms_);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(stripes_.size()), static_cast<GLsizei>(shadows_.size()));
        ++drawCalls_;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

float SceneRenderer::skyBottom(const glm::mat4& toWorld) const {
    // The ground reaches this far from the eye all round, inside the far plane.
    const float reach = 0.9f * camera_.farPlane;
    const float eyeHeight = camera_.position.y;
    if (!ground_ || eyeHeight <= 0.0f || eyeHeight > 0.4f * camera_.farPlane) return -1.0f;
    // Whether the ground is under every pixel of the row at height y (the
    // middle and the two sides, where the rays are least steep).
    const auto coveredAt = [&](float y) {
        for (const float x : {-1.0f, 0.0f, 1.0f}) {
            const glm::vec4 far = toWorld * glm::vec4(x, y, 1.0f, 1.0f);
            const glm::vec3 ray = glm::vec3(far) / far.w - camera_.position;
            if (ray.y >= 0.0f || eyeHeight / -ray.y * glm::length(glm::vec2(ray.x, ray.z)) > reach) return false;
        }
        return true;
    };
    if (!coveredAt(-1.0f)) return -1.0f;
    float low = -1.0f, high = 1.0f; // covered at low; not known at high
    if (coveredAt(high)) return high;
    for (int step = 0; step < 20; ++step) {
        const float middle = 0.5f * (low + high);
        (coveredAt(middle) ? low : high) = middle;
    }
    return low;
}

void SceneRenderer::drawSky() {
    if (!lighting_.zenithColour) return; // the clear colour is the sky
    // Each row's colour from how far above the horizon the view ray through the
    // screen's middle at that height points. The rows end a little below the
    // horizon: under it the ground covers everything, and even a pixel that
    // only fails the depth test costs the software renderer its time.
    const glm::mat4 toWorld = glm::inverse(viewProjection_);
    const float bottom = skyBottom(toWorld);
    std::array<SkyVertex, 2 * (kSkyRows + 2)> vertices;
    std::size_t count = 0;
    glm::vec3 above(0.0f); // the colour of the row before
    for (int row = 0; row <= kSkyRows; ++row) {
        const float y = 1.0f - 2.0f * static_cast<float>(row) / static_cast<float>(kSkyRows);
        const glm::vec4 far = toWorld * glm::vec4(0.0f, y, 1.0f, 1.0f);
        const glm::vec3 ray = glm::normalize(glm::vec3(far) / far.w - camera_.position);
        const float up = glm::smoothstep(0.0f, 0.55f, ray.y);
        const glm::vec3 colour = veiled(glm::mix(lighting_.skyColour, *lighting_.zenithColour, up));
        if (row > 0 && y < bottom) {
            // The ground covers all below: the rows end there, in the colour
            // the strip has at that height, so that what shows is unchanged.
            const float rowHeight = 2.0f / static_cast<float>(kSkyRows);
            const glm::vec3 at = glm::mix(above, colour, (y + rowHeight - bottom) / rowHeight);
            vertices[count++] = {{-1.0f, bottom}, at};
            vertices[count++] = {{1.0f, bottom}, at};
            break;
        }
        vertices[count++] = {{-1.0f, y}, colour};
        vertices[count++] = {{1.0f, y}, colour};
        above = colour;
        if (ray.y < -0.05f) break; // this row is already well under the horizon
    }
    skyProgram_.use();
    ShaderProgram::set(skyDepth_, 1.0f);
    skyArray_.bind();
    skyVertices_.upload(vertices.data(), count * sizeof(SkyVertex));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(count));
    ++drawCalls_;
}

void SceneRenderer::end() {
    drawCalls_ = 0;
    cutGround();
    if (!banded_) {
        drawWorld();
    } else {
        // Each band in turn under its scissor, with only the shapes in its view:
        // the bands do not overlap, so nothing is blended twice.
        glEnable(GL_SCISSOR_TEST);
        const glm::mat4 rows = glm::transpose(viewProjection_);
        const glm::vec2 size(viewport_);
        for (const Rect& band : bands_.bands()) {
            const glm::ivec2 lo(band.min.x, size.y - band.max.y), extent(band.size());
            glScissor(lo.x, lo.y, extent.x, extent.y);
            // The band's sides as planes in clip space (x >= x0 w, x <= x1 w, ...).
            const glm::vec2 ndcLo = 2.0f * glm::vec2(lo) / size - 1.0f;
            const glm::vec2 ndcHi = 2.0f * glm::vec2(lo + extent) / size - 1.0f;
            bandFrustum_ = frustum_;
            bandFrustum_[0] = rows[0] - ndcLo.x * rows[3];
            bandFrustum_[1] = ndcHi.x * rows[3] - rows[0];
            bandFrustum_[2] = rows[1] - ndcLo.y * rows[3];
            bandFrustum_[3] = ndcHi.y * rows[3] - rows[1];
            for (std::size_t i = 0; i < 4; ++i) bandFrustum_[i] /= glm::length(glm::vec3(bandFrustum_[i]));
            inBand_ = true;
            drawWorld();
        }
        inBand_ = false;
        glDisable(GL_SCISSOR_TEST);
    }
    glBindVertexArray(0);
}

void SceneRenderer::drawWorld() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Mesh triangles wind so that (b - a) x (c - a) points outward; the
    // left-handed world reaches the screen unmirrored, where that is clockwise.
    glFrontFace(GL_CW);

    useLit(sceneProgram_, sceneUniforms_);
    for (ShapeBatch& batch : shapes_) drawInstances(batch, batch.opaque);

    glDisable(GL_CULL_FACE);
    drawGroundPlane();
    // After everything opaque, at the far plane: it fills only the pixels
    // nothing covers, so the sky costs no overdraw.
    glDepthMask(GL_FALSE);
    drawSky();
    glDepthMask(GL_TRUE);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawDecals();

    glEnable(GL_CULL_FACE);
    useLit(sceneProgram_, sceneUniforms_);
    for (ShapeBatch& batch : shapes_) drawInstances(batch, batch.seeThrough);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
}

} // namespace render
