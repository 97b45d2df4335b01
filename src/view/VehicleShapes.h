#pragma once
// The five vehicles' bodies from boxes, each drawn inside its collision box
// (a unit box: x across, y up, z forward, front at +z) and recognisable in
// silhouette: a hatchback, a sedan, a pickup, a van and a truck. Every body
// has a bonnet, a cabin with windows, bumpers, lights and wheel arches.
#include "render/ShapeSink.h"

#include <glm/glm.hpp>

namespace view {

enum class BodyStyle { Hatchback, Sedan, Pickup, Van, Truck };

// Vehicle k (1..5) of the game's list; anything else draws as a sedan.
BodyStyle bodyStyleOf(int vehicle);

void drawVehicleBody(render::ShapeSink& r, const glm::mat4& shell, glm::vec4 colour, BodyStyle style);

} // namespace view
