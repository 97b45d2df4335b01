#pragma once
// Triangle meshes of the unit shapes, with one normal per face so that the
// lighting gives flat, clearly separated facets. Triangles wind so that
// (b - a) x (c - a) points out of the shape.
#include "render/Shape.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace render {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

MeshData buildShapeMesh(Shape shape);

} // namespace render
