#pragma once
// The on-screen driving controls of the three control modes, drawn and
// pressed: Buttons (steering buttons on the left, gas and brake on the
// right), Tilt (the device tilted left and right; without a sensor the
// keyboard and a gamepad steer, never the pointer) and Steering (a wheel turned by dragging it,
// back to centre when let go). Gas and brake are pedals on the right in
// every mode. What they press goes to the scene's VehicleControls, which
// also reads the keyboard.
#include "core/WorldViewModel.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "platform/EventPump.h"
#include "platform/TiltSteering.h"
#include "render/Font.h"
#include "render/Painter2D.h"
#include "render/Rect.h"
#include "vehicle/ControlMode.h"
#include "vehicle/VehicleControls.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace view {

// What the device says this frame about how it is held.
struct TiltReading {
    std::optional<glm::vec3> gravity; // none without a sensor
    platform::DisplayRotation rotation = platform::DisplayRotation::Landscape;
};

// Where the controls sit, in screen pixels.
struct DrivingGeometry {
    glm::vec2 screen{1280.0f, 720.0f};
    float scale = 1.0f;

    render::Rect steerLeft() const;
    render::Rect steerRight() const;
    render::Rect gas() const;
    render::Rect brake() const;
    glm::vec2 wheelCentre() const;
    float wheelRadius() const;
};

class DrivingControls {
public:
    // `drawn` says where the scene's driving input and vehicle are; it outlives the controls.
    explicit DrivingControls(const core::WorldViewModel& drawn) : drawn_(drawn) {}

    // Feeds the scene's controls (when they are up) from the pointers that are
    // not on a button; `claimed` lists the pointers the interface took.
    void update(engine::Runtime& rt, const std::vector<platform::Pointer>& pointers,
                const std::vector<std::int64_t>& claimed, const TiltReading& tilt, const DrivingGeometry& at, float dt);
    // Shows the controls as they are while something else drives (a script).
    void follow(engine::Runtime& rt);
    void draw(render::Painter2D& painter, const render::Font& font, const DrivingGeometry& at) const;

    bool visible() const { return visible_; }
    // Once each time tilt mode comes on (a level starting in it, or the mode
    // button) on a machine without a sensor: whether the player should be told.
    bool takeNoSensorNote();
    static constexpr const char* kNoSensorNote = "No tilt sensor: steer with the arrow keys";

private:
    const core::WorldViewModel& drawn_;
    vehicle::ControlMode mode_ = vehicle::ControlMode::Buttons;
    std::optional<vehicle::ControlMode> shownMode_; // the mode of the last update, none before a level
    bool noSensorNote_ = false;
    engine::Ref<vehicle::VehicleControls> controls_;
    platform::TiltSteering tilt_;
    bool calibrated_ = false;
    bool visible_ = false;
    // The steering wheel: the pointer turning it, its angle now and where the grip started.
    std::optional<std::int64_t> wheelPointer_;
    float wheelAngle_ = 0.0f;
    float gripAngle_ = 0.0f;
    float gripStart_ = 0.0f;
    // What this frame's pointers press, for drawing.
    bool left_ = false, right_ = false, gas_ = false, brake_ = false;
    float steer_ = 0.0f;
    float gauge_ = 0.0f; // the tilt gauge: the wheels' steer, whatever steers them
    bool wroteLastFrame_ = false;
};

} // namespace view
