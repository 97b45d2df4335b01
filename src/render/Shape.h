#pragma once

namespace render {

// Unit shapes centred on the origin: a box of size 1; a cylinder of diameter 1
// and length 1 along X (a wheel); a sphere of diameter 1; and one of the
// cylinder's kCylinderWedges equal wedges about its axis, the one from +Y
// towards +Z (turned about X by k turns / kCylinderWedges it is the k-th), for
// a part of a disc where the rest of it would be hidden.
enum class Shape { Box, Cylinder, Sphere, CylinderWedge };
inline constexpr int kShapeCount = 4;
inline constexpr int kCylinderWedges = 24;

} // namespace render
