#pragma once
// Which camera the player sees through: the finish camera once it is on, a
// chase camera behind the car while driving, the menu's own cameras in the
// menu. The chase camera trails the car smoothly and snaps to a new one.
#include "core/WorldViewModel.h"
#include "engine/Ref.h"
#include "render/Camera.h"

namespace view {

class CameraRig {
public:
    render::Camera update(const core::WorldViewModel& drawn, float dt);

private:
    render::Camera chase(const engine::GameObject& car, float dt);

    engine::Ref<const engine::GameObject> followed_;
    engine::Vec3 eye_{0.0f};
    engine::Vec3 focus_{0.0f};
};

// The camera an object's transform describes (its position, looking along its forward).
render::Camera cameraOf(const engine::GameObject& object);

} // namespace view
