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

engine::Vec3 flatForward(const engine::GameObject& o) {
    engine::Vec3 f = o.transform().forward();
    f.y = 0.0f;
    const float length = glm::length(f);
    return length > 1e-4f ? f / length : engine::kForward;
}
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
    if (const engine::GameObject* car = drawn.drivenVehicle()) return chase(*car, dt);
    followed_ = {};
    // Nothing to look at (the loading scene): a view over the empty ground.
    render::Camera still;
    still.position = {0.0f, 6.0f, -12.0f};
    still.rotation = engine::lookRotation(engine::Vec3{0.0f, -0.35f, 1.0f});
    return still;
}

render::Camera CameraRig::chase(const engine::GameObject& car, float dt) {
    const engine::Vec3 forward = flatForward(car);
    const engine::Vec3 at = car.transform().position();
    engine::Vec3 size{1.8f, 1.5f, 4.0f};
    for (const engine::GameObject* child : car.children())
        if (child->getComponent<engine::MeshRenderer>()) size = child->transform().lossyScale();
    const engine::Vec3 wantedEye = at - forward * (kBehind + size.z) + engine::kUp * (kAbove + size.y);
    const engine::Vec3 wantedFocus = at + forward * kLookAhead + engine::kUp * kLookHeight;
    if (followed_.get() != &car) {
        followed_ = car;
        eye_ = wantedEye;
        focus_ = wantedFocus;
    } else {
        const float blend = 1.0f - std::exp(-kFollowRate * dt);
        eye_ += (wantedEye - eye_) * blend;
        focus_ += (wantedFocus - focus_) * std::min(1.0f, blend * 2.0f);
    }
    render::Camera camera;
    camera.position = eye_;
    camera.rotation = engine::lookRotation(focus_ - eye_);
    camera.fovYDegrees = 55.0f;
    return camera;
}

} // namespace view
