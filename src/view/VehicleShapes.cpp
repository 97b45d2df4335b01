#include "view/VehicleShapes.h"

#include "view/WorldPalette.h"

#include <glm/gtc/matrix_transform.hpp>

#include <initializer_list>

namespace view {

namespace palette = world_palette;
using render::Shape;

namespace {

glm::mat4 part(const glm::mat4& base, glm::vec3 centre, glm::vec3 size) {
    return glm::scale(glm::translate(base, centre), size);
}

// A box between two corners of the shell's unit space.
void box(render::ShapeSink& r, const glm::mat4& shell, glm::vec3 lo, glm::vec3 hi, glm::vec4 colour) {
    r.drawShape(Shape::Box, part(shell, 0.5f * (lo + hi), hi - lo), colour);
}

glm::vec4 darker(glm::vec4 c, float f) { return {glm::vec3(c) * f, c.a}; }

// A glass cabin from z0 to z1 up to `top`, under a roof of the body's colour.
void cabin(render::ShapeSink& r, const glm::mat4& s, float z0, float z1, float top, glm::vec4 colour,
           float width = 0.9f) {
    const float w = 0.5f * width;
    box(r, s, {-w, 0.0f, z0}, {w, top, z1}, palette::kGlass);
    box(r, s, {-w - 0.01f, top, z0 - 0.01f}, {w + 0.01f, top + 0.06f, z1 + 0.01f}, colour);
}

// What every body shares: the lower body, bumpers, lights and wheel arches.
void chassis(render::ShapeSink& r, const glm::mat4& s, glm::vec4 colour, float top) {
    box(r, s, {-0.5f, -0.38f, -0.48f}, {0.5f, top, 0.48f}, colour);
    box(r, s, {-0.51f, -0.42f, 0.46f}, {0.51f, -0.26f, 0.52f}, palette::kBumper);
    box(r, s, {-0.51f, -0.42f, -0.52f}, {0.51f, -0.26f, -0.46f}, palette::kBumper);
    for (float x : {-0.36f, 0.22f}) {
        box(r, s, {x, -0.2f, 0.475f}, {x + 0.14f, -0.1f, 0.5f}, palette::kHeadlight);
        box(r, s, {x, -0.2f, -0.5f}, {x + 0.14f, -0.1f, -0.475f}, palette::kTaillight);
    }
    // Arches: a dark band over each axle's wheels, through the body from side to side.
    for (float z : {-0.32f, 0.32f})
        box(r, s, {-0.515f, -0.36f, z - 0.15f}, {0.515f, -0.18f, z + 0.15f}, palette::kArch);
}

} // namespace

BodyStyle bodyStyleOf(int vehicle) {
    switch (vehicle) {
    case 1: return BodyStyle::Hatchback;
    case 3: return BodyStyle::Pickup;
    case 4: return BodyStyle::Van;
    case 5: return BodyStyle::Truck;
    default: return BodyStyle::Sedan;
    }
}

void drawVehicleBody(render::ShapeSink& r, const glm::mat4& s, glm::vec4 colour, BodyStyle style) {
    switch (style) {
    case BodyStyle::Hatchback: // short bonnet, cabin to the tail
        chassis(r, s, colour, 0.0f);
        cabin(r, s, -0.46f, 0.14f, 0.42f, colour);
        break;
    case BodyStyle::Sedan: // bonnet, cabin in the middle, a boot behind
        chassis(r, s, colour, 0.0f);
        cabin(r, s, -0.26f, 0.18f, 0.4f, colour);
        box(r, s, {-0.5f, 0.0f, -0.48f}, {0.5f, 0.06f, -0.26f}, darker(colour, 0.92f));
        break;
    case BodyStyle::Pickup: // cab forward, an open bed behind
        chassis(r, s, colour, -0.05f);
        cabin(r, s, -0.04f, 0.26f, 0.44f, colour);
        box(r, s, {-0.45f, -0.05f, -0.47f}, {0.45f, -0.02f, -0.08f}, palette::kBed);
        for (float x : {-0.5f, 0.45f}) box(r, s, {x, -0.05f, -0.48f}, {x + 0.05f, 0.16f, -0.08f}, colour);
        box(r, s, {-0.5f, -0.05f, -0.5f}, {0.5f, 0.16f, -0.45f}, darker(colour, 0.85f));
        break;
    case BodyStyle::Van: // one tall box with a short nose, windows along the sides
        chassis(r, s, colour, -0.05f);
        box(r, s, {-0.5f, -0.05f, -0.48f}, {0.5f, 0.48f, 0.26f}, colour);
        box(r, s, {-0.45f, 0.02f, 0.26f}, {0.45f, 0.44f, 0.34f}, palette::kGlass);
        for (float x : {-0.505f, 0.495f}) box(r, s, {x, 0.16f, -0.1f}, {x + 0.01f, 0.38f, 0.22f}, palette::kGlass);
        break;
    case BodyStyle::Truck: // a tall cab at the front, a cargo box behind
        chassis(r, s, palette::kBumper, -0.2f);
        box(r, s, {-0.5f, -0.2f, 0.16f}, {0.5f, 0.42f, 0.48f}, colour);
        box(r, s, {-0.44f, 0.14f, 0.48f}, {0.44f, 0.38f, 0.49f}, palette::kGlass);
        for (float x : {-0.505f, 0.495f}) box(r, s, {x, 0.14f, 0.22f}, {x + 0.01f, 0.36f, 0.44f}, palette::kGlass);
        box(r, s, {-0.5f, -0.16f, -0.5f}, {0.5f, 0.5f, 0.12f}, palette::kCargo);
        break;
    }
}

} // namespace view
