#pragma once
#include <glm/glm.hpp>

#include <optional>

namespace render {

// One sun, ambient light and linear distance fog. The sky colour clears the
// frame and is the colour things fade into with distance; with a zenith colour
// of its own the sky shades from it at the horizon to that straight up.
struct Lighting {
    glm::vec3 sunDirection{0.35f, 0.85f, -0.4f}; // from the scene towards the sun; need not be unit length
    glm::vec3 sunColour{0.78f, 0.74f, 0.66f};
    glm::vec3 ambient{0.42f, 0.45f, 0.52f};
    glm::vec3 skyColour{0.62f, 0.78f, 0.93f}; // at the horizon, where the fog meets it
    std::optional<glm::vec3> zenithColour;    // straight up; none: a plain sky
    float fogStart = 120.0f;                  // metres from the camera where fog begins
    float fogEnd = 560.0f;                    // metres from the camera where only sky colour is left
    // A veil over everything drawn, sky included: each colour is mixed
    // `veil.a` of the way to `veil.rgb`. It gives what a translucent box over
    // the whole frame would, without a pass over every pixel.
    glm::vec4 veil{0.0f};
};

} // namespace render
