#pragma once
// The road is drawn as a straight piece between each two points of its line
// and a disc of its width at every point, which fills the gap on the outside
// of a bend. Where both pieces beside a point are at least the disc's radius
// long they cover all of its disc but the wedge outside the bend (or, at an
// end, the half beyond it), and only that part need be drawn.
#include "engine/Math.h"

#include <vector>

namespace view {

// Directions on the ground, as angles atan2(z, x): from `from`, turning
// towards +z by `width` radians (0: none; two pi: all round).
struct GroundArc {
    float from = 0.0f;
    float width = 0.0f;
};

// Where the disc of `radius` at path[i] shows past the pieces on either side.
GroundArc openJointArc(const std::vector<engine::Vec2>& path, std::size_t i, float radius);

// Whether the two arcs share a direction, with `margin` radians to spare.
bool arcsOverlap(GroundArc a, GroundArc b, float margin);

} // namespace view
