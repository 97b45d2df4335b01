#pragma once
#include <glm/glm.hpp>

namespace render {

// An axis-aligned rectangle in window pixels (origin top-left, y down).
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 centre() const { return 0.5f * (min + max); }
};

} // namespace render
