#include "view/CameraRig.h"

#include "engine/Renderer.h"

#include <cmath>

namespace view {

namespace {
// Behind and above the car, in metres beyond its own length and height.
constexpr float kBehind = 2.6f;
constexpr float kAbove = 2.6f;
constexpr float kLookAhead = 4.0f;
constexpr float kLookHeight = 0.4f;
// How fast the chase camera closes on where it should be, per second.
constexpr float kFollowRate = 4.0f;
// The camera looks along a blend of the car's heading and the way to the
// road this far ahead: the share of the road grows where the road bends away.
constexpr float kRoadAhead = 14.0f; // m along the driving line
constexpr float kRoadShare = 0.6f;
// The view widens with speed, up to a bound, and eases there.
constexpr float kFov = 55.0f;         // degrees at rest
constexpr float kFovPerSpeed = 0.45f; // degrees per m/s
constexpr float kFovWidest = 66.0f;   // degrees
constexpr float kSpeedRate = 2.0f;    // per second: how fast the eased speed follows

engine::Vec3 flatForward(const engine::GameObject& o) {
    engine::Vec3 f = o.transform().forward();
    f.y = 0.0f;
    const float length = glm::length(f);
    return length > 1e-4f ? f / length : engine::kForward;
}

engine::Vec3 flat(engine::Vec2 v) { return {v.x, 0.0f, v.y}; }
} // namespace

render::Camera cameraOf(const engine::GameObject& object) {
    render::Camera camera;
    camera.position = object.transform().position();
    camera.rotation = object.transform().rotation();
    return camera;
}

render::Camera CameraRig::update(const core::WorldViewModel& drawn, float dt) {
    // The finish camera, then the menu's cameras, each when its object is on.
    for (const core::ObjectRef& camera : drawn.cameras())
        if (core::shown(camera)) {
            followed_ = {};
            return cameraOf(*camera);
        }
    if (const engine::GameObject* car = drawn.drivenVehicle()) return chase(drawn, *car, dt);
    followed_ = {};
    // Nothing to look at (the loading scene): a view over the empty ground.
    render::Camera still;
    still.position = {0.0f, 6.0f, -12.0f};
    still.rotation = engine::lookRotation(engine::Vec3{0.0f, -0.35f, 1.0f});
    return still;
}

void CameraRig::findRoad(const core::WorldViewModel& drawn) {
    for (const core::LevelView& level : drawn.levels())
        if (core::shown(level.root)) {
            road_.follow(level.road);
            return;
        }
    road_.follow({});
}

render::Camera CameraRig::chase(const core::WorldViewModel& drawn, const engine::GameObject& car, float dt) {
    const bool snap = followed_.get() != &car;
    if (snap) {
        followed_ = car;
        findRoad(drawn);
    }
    engine::Vec3 forward = flatForward(car);
    const engine::Vec3 at = car.transform().position();
    road_.track({at.x, at.z});
    if (!road_.empty()) {
        const engine::Vec3 toRoad = flat(road_.ahead(kRoadAhead)) - engine::Vec3{at.x, 0.0f, at.z};
        if (glm::length(toRoad) > 1.0f) {
            const engine::Vec3 blended = glm::mix(forward, glm::normalize(toRoad), kRoadShare);
            if (glm::length(blended) > 1e-3f) forward = glm::normalize(blended);
        }
    }
    engine::Vec3 size{1.8f, 1.5f, 4.0f};
    for (const engine::GameObject* child : car.children())
        if (child->getComponent<engine::MeshRenderer>()) size = child->transform().lossyScale();
    const engine::Vec3 wantedEye = at - forward * (kBehind + size.z) + engine::kUp * (kAbove + size.y);
    const engine::Vec3 wantedFocus = at + forward * kLookAhead + engine::kUp * kLookHeight;
    if (snap) {
        eye_ = wantedEye;
        focus_ = wantedFocus;
        speed_ = 0.0f;
        fov_ = kFov;
    } else {
        const float blend = 1.0f - std::exp(-kFollowRate * dt);
        eye_ += (wantedEye - eye_) * blend;
        focus_ += (wantedFocus - focus_) * std::min(1.0f, blend * 2.0f);
        if (dt > 0.0f) {
            const float measured = glm::length(engine::Vec3{at.x - lastAt_.x, 0.0f, at.z - lastAt_.z}) / dt;
            speed_ += (measured - speed_) * (1.0f - std::exp(-kSpeedRate * dt));
        }
        const float wantedFov = std::min(kFov + kFovPerSpeed * speed_, kFovWidest);
        fov_ += (wantedFov - fov_) * (1.0f - std::exp(-kSpeedRate * dt));
    }
    lastAt_ = at;
    render::Camera camera;
    camera.position = eye_;
    camera.rotation = engine::lookRotation(focus_ - eye_);
    camera.fovYDegrees = fov_;
    return camera;
}

} // namespace view
