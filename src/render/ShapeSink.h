#pragma once
// What a painter of the world lists each frame: shapes, the ground, stripes and
// contact shadows. The scene renderer draws them; a benchmark or a test can
// take them instead, without a GL context.
#include "render/Shape.h"

#include <glm/glm.hpp>

namespace render {

class ShapeSink {
public:
    virtual ~ShapeSink() = default;
    virtual void drawShape(Shape shape, const glm::mat4& model, glm::vec4 colour) = 0;
    virtual void drawGround(glm::vec4 colourA, glm::vec4 colourB, float tileMetres) = 0;
    virtual void drawStripes(const glm::mat4& model, glm::vec4 a, glm::vec4 b, float stripes) = 0;
    virtual void drawContactShadow(glm::vec3 centreOnGround, glm::vec2 halfExtents, float yawDegrees,
                                   float darkness) = 0;
};

} // namespace render
