#include "render/ShaderSources.h"

#include <stdexcept>

namespace render {

namespace {

// Sun, sky-tinted ambient and distance fog, shared by everything lit in 3D.
constexpr const char* kLighting = R"(
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform vec3 uAmbient;
uniform vec3 uFogColour;
uniform vec2 uFogRange;
uniform highp vec3 uCameraPosition;

vec3 shade(vec3 albedo, vec3 normal) {
    float sun = max(dot(normal, uSunDirection), 0.0);
    // Tops take a little more of the sky than undersides, so faces turned
    // away from the sun still read apart.
    float sky = 0.8 + 0.2 * normal.y;
    return albedo * (uAmbient * sky + uSunColour * sun);
}

float fogAmount(highp vec3 world) {
    highp float d = distance(world, uCameraPosition);
    return clamp((d - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
}
)";

// The model matrix takes locations 2 to 5, so the colour sits at 6. For a scale of (2, 1, 1) the
// cofactor matrix is diag(1, 2, 2), which is the determinant 2 times the inverse transpose
// diag(0.5, 1, 1); normalising removes the factor, and sign() corrects a negative one. A model of
// zero volume has determinant 0 and leaves no normal to normalise. Fog is mixed in before the
// veil, because the veil lies over the whole picture, and alpha passes through both unchanged.
constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColour;
uniform mat4 uViewProjection;
uniform vec4 uVeil;
out vec4 vColour;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // The cofactor matrix is the inverse transpose times the determinant: it
    // keeps normals upright under non-uniform scale without an inverse.
    mat3 m = mat3(aModel);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 normal = normalize(cofactor * aNormal * sign(dot(m[0], cofactor[0])));
    // Faces are flat, so the light is the same at every corner of one: lit
    // here, once per corner, the fragments only take it up. On a software
    // renderer that is most of a frame's shading saved.
    vec3 lit = shade(aColour.rgb, normal);
    vColour = vec4(mix(mix(lit, uFogColour, fogAmount(world.xyz)), uVeil.rgb, uVeil.a), aColour.a);
    gl_Position = uViewProjection * world;
}
)";

// Alpha matters only in the see-through pass, as opaque shapes are drawn with blending off.
constexpr const char* kSceneFragment = R"(
in vec4 vColour;
out vec4 fragColour;
void main() {
    fragColour = vColour;
}
)";

// The ground faces up everywhere, so its light is one value for the frame:
// its two colours come lit (and veiled) from the CPU. Its fog stays per
// pixel, where there is any: the plane reaches the far plane, across which
// distance is far from linear. The ground short of where the fog starts is
// drawn by a program without it.
constexpr const char* kGroundVertex = R"(
layout(location = 0) in vec2 aGround; // x and z on the plane y = 0
uniform mat4 uViewProjection;
out vec2 vGround;

void main() {
    vGround = aGround;
    gl_Position = uViewProjection * vec4(vGround.x, 0.0, vGround.y, 1.0);
}
)";

// A checker averaged over each pixel's footprint: far tiles melt into the mean
// colour instead of shimmering. `uCheckerScale` is half a tile's reciprocal,
// which puts a pair of tiles (one period) in a unit.
constexpr const char* kGroundChecker = R"(
in highp vec2 vGround;
uniform vec4 uColourA;
uniform vec4 uColourB;
uniform highp float uCheckerScale;
out vec4 fragColour;

vec3 checker() {
    highp vec2 q = vGround * uCheckerScale;
    // Half the footprint, in periods.
    highp vec2 v = 0.5 * fwidth(q) + 0.00025;
    highp vec2 i = (abs(fract(q - v) - 0.5) - abs(fract(q + v) - 0.5)) / (2.0 * v);
    return mix(uColourA.rgb, uColourB.rgb, 0.5 - 0.5 * i.x * i.y);
}
)";

constexpr const char* kNearGroundFragment = R"(
void main() {
    fragColour = vec4(checker(), 1.0);
}
)";

constexpr const char* kGroundFragment = R"(
uniform highp vec3 uCameraPosition;
uniform vec3 uFogColour;
uniform highp vec2 uFog; // the fog's share: distance times x plus y, held to 0..1

void main() {
    highp vec3 fromEye = vec3(vGround.x, 0.0, vGround.y) - uCameraPosition;
    highp float fog = clamp(length(fromEye) * uFog.x + uFog.y, 0.0, 1.0);
    fragColour = vec4(mix(checker(), uFogColour, fog), 1.0);
}
)";

// Flat quads laid on the ground: stripes and contact shadows.
constexpr const char* kDecalVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColourA;
layout(location = 3) in vec4 aColourB;
layout(location = 4) in vec3 aNormal;
layout(location = 5) in float aParam;
uniform mat4 uViewProjection;
out vec2 vLocal;
out vec4 vColourA;
out vec4 vColourB;
out vec3 vLight;
out float vFog;
out float vParam;

// A decal is flat and small: its light and fog are worked out at its corners.
void main() {
    vLocal = aLocal;
    vColourA = aColourA;
    vColourB = aColourB;
    vLight = shade(vec3(1.0), normalize(aNormal));
    vFog = fogAmount(aPosition);
    vParam = aParam;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Stripes and shadows have a fragment program each, so that neither kind's
// pixels run the other's branch on a software renderer.
constexpr const char* kStripesFragment = R"(
in highp vec2 vLocal;
in vec4 vColourA;
in vec4 vColourB;
in vec3 vLight;
in float vFog;
in float vParam;
uniform highp vec3 uFogColour; // as the vertex stage declares it
uniform highp vec4 uVeil;
out vec4 fragColour;

// Integral of a square wave that is 1 on the second half of each period.
highp float oddHalves(highp float s) {
    return floor(s) * 0.5 + max(fract(s) - 0.5, 0.0);
}

void main() {
    // Band k of vParam across local x in [0, 1]: even bands A, odd bands B,
    // box-filtered over the pixel so thin far stripes do not flicker.
    highp float s = vLocal.x * vParam * 0.5;
    highp float w = max(fwidth(s), 0.0001);
    float b = clamp((oddHalves(s + 0.5 * w) - oddHalves(s - 0.5 * w)) / w, 0.0, 1.0);
    vec4 albedo = mix(vColourA, vColourB, b);
    fragColour = vec4(mix(mix(albedo.rgb * vLight, uFogColour, vFog), uVeil.rgb, uVeil.a), albedo.a);
}
)";

constexpr const char* kShadowFragment = R"(
in highp vec2 vLocal;
in float vFog;
in float vParam;
uniform highp vec4 uVeil;
out vec4 fragColour;

void main() {
    // A rounded-rectangle blob in units of the half extents: full darkness
    // well inside the footprint, nothing a little past its edge.
    highp vec2 q = abs(vLocal);
    highp vec2 q2 = q * q;
    float r = sqrt(sqrt(q2.x * q2.x + q2.y * q2.y));
    float alpha = vParam * (1.0 - smoothstep(0.55, 1.3, r)) * (1.0 - vFog);
    // Black under the veil is the veil's own share of its colour.
    fragColour = vec4(uVeil.rgb * uVeil.a, alpha);
}
)";

// Window pixels, top-left origin.
constexpr const char* kPainterVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aShape;
layout(location = 3) in vec4 aColour;
uniform vec2 uFramebuffer;
out vec2 vLocal;
out vec4 vShape;
out vec4 vColour;

void main() {
    vLocal = aLocal;
    vShape = aShape;
    vColour = aColour;
    vec2 ndc = aPosition / uFramebuffer * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// Three fragment programs share the painter's vertex stage, one per kind of
// quad, so that no pixel pays for another kind's work (on a software renderer
// every pixel of a general program would run each branch): a plain box on whole
// pixels (its colour alone), a glyph (the atlas's coverage) and a rounded shape
// (coverage by signed distance).
constexpr const char* kPainterPlainFragment = R"(
in vec4 vColour;
out vec4 fragColour;

void main() { fragColour = vColour; }
)";

// The atlas's red channel scales only alpha, so glyph edges soften through blending while the text
// colour stays constant.
constexpr const char* kPainterGlyphFragment = R"(
in highp vec2 vLocal;
in vec4 vColour;
uniform sampler2D uAtlas;
out vec4 fragColour;

void main() { fragColour = vec4(vColour.rgb, vColour.a * texture(uAtlas, vLocal).r); }
)";

constexpr const char* kPainterShapeFragment = R"(
in highp vec2 vLocal;
in highp vec4 vShape;
in vec4 vColour;
out vec4 fragColour;

// Distance to a box of half size b with corners rounded by r (negative inside).
highp float roundedBox(highp vec2 p, highp vec2 b, highp float r) {
    highp vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
    highp float d = roundedBox(vLocal, vShape.xy, vShape.z);
    // An outline keeps the band of width vShape.w just inside the edge.
    if (vShape.w > 0.0) d = abs(d + 0.5 * vShape.w) - 0.5 * vShape.w;
    fragColour = vec4(vColour.rgb, vColour.a * clamp(0.5 - d, 0.0, 1.0));
}
)";

// The sky behind everything: rows across the screen, their colours worked out
// on the CPU from each row's height above the horizon.
constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec3 aColour;
uniform float uDepth; // 1: at the far plane, behind everything drawn; -1: at the near plane
out vec3 vColour;

void main() {
    vColour = aColour;
    gl_Position = vec4(aPosition, uDepth, 1.0);
}
)";

// Colours blend linearly between the rows; the veil is already in them.
constexpr const char* kSkyFragment = R"(
in vec3 vColour;
out vec4 fragColour;

void main() { fragColour = vec4(vColour, 1.0); }
)";

// The lighting text goes first because GLSL needs shade() and fogAmount() declared before main()
// calls them.
std::string lit(const char* body) { return std::string(kLighting) + body; }

} // namespace

ShaderSource shaderSource(ShaderId id) {
    switch (id) {
    case ShaderId::Scene: return {"scene", lit(kSceneVertex), kSceneFragment};
    case ShaderId::Ground: return {"ground", kGroundVertex, std::string(kGroundChecker) + kGroundFragment};
    case ShaderId::NearGround: return {"near ground", kGroundVertex, std::string(kGroundChecker) + kNearGroundFragment};
    case ShaderId::Stripes: return {"stripes", lit(kDecalVertex), kStripesFragment};
    case ShaderId::Shadow: return {"shadows", lit(kDecalVertex), kShadowFragment};
    case ShaderId::PainterPlain: return {"painter's plain boxes", kPainterVertex, kPainterPlainFragment};
    case ShaderId::PainterGlyph: return {"painter's glyphs", kPainterVertex, kPainterGlyphFragment};
    case ShaderId::PainterShape: return {"painter's shapes", kPainterVertex, kPainterShapeFragment};
    case ShaderId::Sky: return {"sky", kSkyVertex, kSkyFragment};
    }
    return {"unknown", {}, {}};
}

// Rethrows a build failure with the program's name in front, as in "the sky program: ...", since
// the inner message alone may not tell which one failed. Exceptions other than std::runtime_error
// pass through unchanged.
ShaderProgram makeProgram(ShaderId id, ShaderDialect dialect) {
    const ShaderSource source = shaderSource(id);
    try {
        return ShaderProgram(source.vertex, source.fragment, dialect);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string("the ") + source.name + " program: " + error.what());
    }
}

} // namespace render
