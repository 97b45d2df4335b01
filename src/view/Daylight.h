#pragma once
// The light every scene is drawn in. The ambient share is high enough that
// a face turned away from the sun still stands apart from the sunlit road:
// the barriers and walls read as walls in shade as well as in sun.
#include "render/Lighting.h"
#include "view/WorldPalette.h"

namespace view {

inline render::Lighting daylight() {
    render::Lighting light;
    light.sunDirection = {0.4f, 1.0f, -0.3f};
    light.sunColour = {0.64f, 0.61f, 0.55f};
    light.ambient = {0.56f, 0.59f, 0.64f};
    light.skyColour = glm::vec3(world_palette::kSky);
    light.zenithColour = glm::vec3(world_palette::kSkyZenith);
    light.fogStart = 120.0f;
    light.fogEnd = 420.0f;
    return light;
}

} // namespace view
