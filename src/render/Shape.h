#pragma once

namespace render {

// Unit shapes centred on the origin: a box of size 1; a cylinder of diameter 1
// and length 1 along X (a wheel); a sphere of diameter 1.
enum class Shape { Box, Cylinder, Sphere };
inline constexpr int kShapeCount = 3;

} // namespace render
