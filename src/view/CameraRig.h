#pragma once
// Which camera the player sees through: the finish camera once it is on, a
// chase camera behind the car while driving, the menu's own cameras in the
// menu. The chase camera turns with the road ahead as well as with the car,
// so that the next bend is in view before the car reaches it, and widens its
// view a little with speed; it trails smoothly and snaps to a new car.
#include "core/WorldViewModel.h"
#include "engine/Ref.h"
#include "render/Camera.h"
#include "view/RoadAhead.h"

namespace view {

class CameraRig {
public:
    render::Camera update(const core::WorldViewModel& drawn, float dt);

private:
    render::Camera chase(const core::WorldViewModel& drawn, const engine::GameObject& car, float dt);
    // The road of the level on show, found once per car followed.
    void findRoad(const core::WorldViewModel& drawn);

    engine::Ref<const engine::GameObject> followed_;
    RoadAhead road_;
    engine::Vec3 eye_{0.0f};
    engine::Vec3 focus_{0.0f};
    engine::Vec3 lastAt_{0.0f};
    float speed_ = 0.0f; // m/s, smoothed
    float fov_ = 0.0f;   // degrees
};

// The camera an object's transform describes (its position, looking along its forward).
render::Camera cameraOf(const engine::GameObject& object);

} // namespace view
