#pragma once
// What a renderer needs to draw an object: its material. The window front
// end draws from these; headless runs only keep them.
#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace engine {

struct Material {
    std::string name;
    glm::vec4 colour{1.0f};
};

// A mesh (a box of the object's scale, or a named model) with its material,
// as skinned and plain mesh renderers carry it.
class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    std::string mesh = "box";
    Material material;
};

} // namespace engine
