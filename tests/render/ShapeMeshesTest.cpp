// The unit shapes' sizes, axes and winding, which back-face culling relies on.
#include "render/ShapeMeshes.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace render {
namespace {

// Builds each shape with buildShapeMesh and judges it purely by its vertices and indices: bounding
// box, cylinder axis, wedge corners and triangle winding. The table of cases drives the size test,
// and the winding test picks the same entries by position and adds the wedge, which is only a
// slice and so has no place among the unit-sized shapes. The names serve only to label failures.
struct ShapeCase {
    Shape shape;
    const char* name;
};

const ShapeCase kShapes[] = {{Shape::Box, "box"}, {Shape::Cylinder, "cylinder"}, {Shape::Sphere, "sphere"}};

TEST(ShapeMeshes, AreUnitSizedAndCentred) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        const MeshData mesh = buildShapeMesh(c.shape);
        ASSERT_FALSE(mesh.vertices.empty());
        // The bounds start inside out, so the first vertex replaces both; an empty mesh would
        // leave them so, hence the check above.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], -0.5f, 1e-5f) << "axis " << axis;
            EXPECT_NEAR(hi[axis], 0.5f, 1e-5f) << "axis " << axis;
        }
    }
}

TEST(ShapeMeshes, CylinderLiesAlongX) {
    const MeshData mesh = buildShapeMesh(Shape::Cylinder);
    float largestRadius = 0;
    bool hasCapOnEachEnd[2] = {false, false};
    for (const MeshVertex& v : mesh.vertices) {
        // Distance from the X axis: a box of the same size would reach about 0.707 at its corners.
        largestRadius = std::max(largestRadius, glm::length(glm::vec2(v.position.y, v.position.z)));
        if (v.normal.x > 0.999f) hasCapOnEachEnd[1] = true;
        if (v.normal.x < -0.999f) hasCapOnEachEnd[0] = true;
    }
    EXPECT_NEAR(largestRadius, 0.5f, 1e-5f); // round across Y and Z, not a box
    EXPECT_TRUE(hasCapOnEachEnd[0] && hasCapOnEachEnd[1]);
}

TEST(ShapeMeshes, ACylinderWedgeIsTheCylindersFirstWedge) {
    const MeshData wedge = buildShapeMesh(Shape::CylinderWedge);
    const float step = glm::two_pi<float>() / kCylinderWedges;
    for (const MeshVertex& v : wedge.vertices) {
        EXPECT_NEAR(std::abs(v.position.x), 0.5f, 1e-5f) << "on an end of the cylinder";
        const float radius = glm::length(glm::vec2(v.position.y, v.position.z));
        EXPECT_TRUE(radius < 1e-6f || std::abs(radius - 0.5f) < 1e-5f) << "on its axis or its rim";
        if (radius > 0.0f) {
            // The angle runs from +Y towards +Z: (y, z) = (0.5, 0) gives 0 and (0, 0.5) a quarter
            // turn. Points on the axis have no angle and are skipped.
            const float angle = std::atan2(v.position.z, v.position.y);
            EXPECT_TRUE(std::abs(angle) < 1e-5f || std::abs(angle - step) < 1e-5f) << angle;
        }
    }
}

TEST(ShapeMeshes, TrianglesWindOutwardAlongTheirFaceNormals) {
    const ShapeCase wedge{Shape::CylinderWedge, "cylinder wedge"};
    for (const ShapeCase& c : {kShapes[0], kShapes[1], kShapes[2], wedge}) {
        SCOPED_TRACE(c.name);
        const MeshData mesh = buildShapeMesh(c.shape);
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            // A failed ASSERT leaves the test, so the lookups below never use an index past the
            // vertices.
            ASSERT_LT(*std::max_element(mesh.indices.begin() + long(i), mesh.indices.begin() + long(i) + 3),
                      mesh.vertices.size());
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
            // Points to the side from which a, b, d run counter-clockwise: (0,0,0), (1,0,0),
            // (0,1,0) gives (0,0,1). Its length is twice the area, so it must be checked before
            // normalize divides by it.
            const glm::vec3 wound = glm::cross(b.position - a.position, d.position - a.position);
            const glm::vec3 centroid = (a.position + b.position + d.position) / 3.0f;
            ASSERT_GT(glm::length(wound), 1e-7f) << "degenerate triangle " << i / 3;
            EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-5f);
            EXPECT_GT(glm::dot(glm::normalize(wound), a.normal), 0.999f) << "triangle " << i / 3;
            // Works because the shapes surround the origin. A face in a plane through the X axis
            // would give 0, so the wedge is expected to have no cut sides.
            EXPECT_GT(glm::dot(a.normal, centroid), 0.0f) << "triangle " << i / 3 << " faces inward";
            // Flat shading: the three corners share the face's normal.
            EXPECT_EQ(a.normal, b.normal);
            EXPECT_EQ(a.normal, d.normal);
        }
    }
}

} // namespace
} // namespace render
