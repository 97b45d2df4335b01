/*
 * Builds the vertex and index lists of the unit shapes out of flat faces. buildShapeMesh picks a
 * builder, which works out corner points and hands them face by face to addPolygon, the one place
 * that appends to a mesh. Since addPolygon settles normal and winding itself, a builder may list a
 * face's corners in either direction, but must keep them in order round its edge. Faces share no
 * vertices, because each has its own normal.
 */
#include "render/ShapeMeshes.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace render {

namespace {

constexpr int kCylinderSegments = kCylinderWedges;
constexpr int kSphereSlices = 16;
constexpr int kSphereStacks = 10;

// Adds a flat convex polygon as a triangle fan. Every shape here is convex and
// centred on the origin, so "outward" is simply "away from the origin": the
// polygon is turned round if its corners were listed the other way.
void addPolygon(MeshData& mesh, std::vector<glm::vec3> corners) {
    // Sphere poles give quads with two equal corners; they are triangles.
    for (std::size_t i = 0; i < corners.size() && corners.size() > 3;) {
        // At the top pole the first two corners coincide; left in, they would make the cross
        // product below zero and the normal invalid. The tolerance is for the bottom pole, where
        // sin(pi) in floats is not exactly zero. After an erase i stays, as the next corner has
        // moved into its place.
        const glm::vec3 next = corners[(i + 1) % corners.size()];
        if (glm::distance(corners[i], next) < 1e-6f)
            corners.erase(corners.begin() + static_cast<long>(i));
        else
            ++i;
    }
    glm::vec3 centroid(0.0f);
    for (const glm::vec3& c : corners) centroid += c;
    centroid /= static_cast<float>(corners.size());
    glm::vec3 normal = glm::normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
    if (glm::dot(normal, centroid) < 0.0f) {
        std::reverse(corners.begin(), corners.end());
        normal = -normal;
    }
    // Indices count from the start of the whole mesh, so faces can be appended one after another.
    // They are 16 bits wide, which limits a mesh to 65536 vertices; the sphere, the largest here,
    // has 608.
    const auto first = static_cast<std::uint16_t>(mesh.vertices.size());
    for (const glm::vec3& c : corners) mesh.vertices.push_back({c, normal});
    // A quad gives (0,1,2) and (0,2,3); a cylinder end with 24 corners gives 22 triangles.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        mesh.indices.push_back(first);
        mesh.indices.push_back(static_cast<std::uint16_t>(first + i));
        mesh.indices.push_back(static_cast<std::uint16_t>(first + i + 1));
    }
}

MeshData box() {
    MeshData mesh;
    const std::array<glm::vec3, 6> normals{{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
    for (const glm::vec3& n : normals) {
        // u must not be parallel to n, or the cross product would vanish: X serves the two Y
        // faces, Y the other four.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        const glm::vec3 c = 0.5f * n;
        addPolygon(mesh, {c + 0.5f * (-u - v), c + 0.5f * (u - v), c + 0.5f * (u + v), c + 0.5f * (-u + v)});
    }
    return mesh;
}

glm::vec3 ringPoint(float x, int segment) {
    // Segment 0 lies at +Y and segment 6 of 24 at +Z. Segment 24 comes back to segment 0, so
    // callers may pass s + 1 without wrapping.
    const float angle = glm::two_pi<float>() * static_cast<float>(segment) / kCylinderSegments;
    return {x, 0.5f * std::cos(angle), 0.5f * std::sin(angle)};
}

MeshData cylinder() {
    MeshData mesh;
    std::vector<glm::vec3> left;
    std::vector<glm::vec3> right;
    for (int s = 0; s < kCylinderSegments; ++s) {
        left.push_back(ringPoint(-0.5f, s));
        right.push_back(ringPoint(0.5f, s));
        addPolygon(mesh, {ringPoint(-0.5f, s), ringPoint(-0.5f, s + 1), ringPoint(0.5f, s + 1), ringPoint(0.5f, s)});
    }
    addPolygon(mesh, std::move(left));
    addPolygon(mesh, std::move(right));
    return mesh;
}

// The cylinder's first wedge: its part of the side and of each end.
MeshData cylinderWedge() {
    // The two cut faces along the axis are not built, so the mesh is open there.
    MeshData mesh;
    addPolygon(mesh, {ringPoint(-0.5f, 0), ringPoint(-0.5f, 1), ringPoint(0.5f, 1), ringPoint(0.5f, 0)});
    addPolygon(mesh, {{-0.5f, 0.0f, 0.0f}, ringPoint(-0.5f, 0), ringPoint(-0.5f, 1)});
    addPolygon(mesh, {{0.5f, 0.0f, 0.0f}, ringPoint(0.5f, 0), ringPoint(0.5f, 1)});
    return mesh;
}

glm::vec3 spherePoint(int stack, int slice) {
    const float polar = glm::pi<float>() * static_cast<float>(stack) / kSphereStacks;
    const float azimuth = glm::two_pi<float>() * static_cast<float>(slice) / kSphereSlices;
    return 0.5f * glm::vec3(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
}

MeshData sphere() {
    MeshData mesh;
    for (int stack = 0; stack < kSphereStacks; ++stack) {
        for (int slice = 0; slice < kSphereSlices; ++slice) {
            addPolygon(mesh, {spherePoint(stack, slice), spherePoint(stack, slice + 1),
                              spherePoint(stack + 1, slice + 1), spherePoint(stack + 1, slice)});
        }
    }
    return mesh;
}

} // namespace

MeshData buildShapeMesh(Shape shape) {
    switch (shape) {
    case Shape::Box: return box();
    case Shape::Cylinder: return cylinder();
    case Shape::Sphere: return sphere();
    case Shape::CylinderWedge: return cylinderWedge();
    }
    return {};
}

} // namespace render
