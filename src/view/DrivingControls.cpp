/*
 * Turns pointers and tilt into throttle, brake and steer on the scene's VehicleControls, and draws
 * the pads, wheel or gauge to match. Data flows two ways: update works out the presses and writes
 * them to the scene, while follow reads the scene's values back into the same members. draw shows
 * whatever the last of them left, and needs the geometry update was given so that presses match
 * the picture. The wheel carries its angle and grip from one update to the next, so update needs
 * each frame's pointers and dt.
 */
#include "view/DrivingControls.h"

#include "vehicle/VehicleSettings.h"
#include "view/DrivingTargets.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <utility>

namespace view {

namespace {
// A full turn of the wheel either way is this far from centre.
constexpr float kWheelLock = glm::radians(135.0f);
// How fast a released wheel comes back, radians per second.
constexpr float kWheelReturn = glm::radians(540.0f);

constexpr glm::vec4 kPad{1.0f, 1.0f, 1.0f, 0.22f};
constexpr glm::vec4 kPadHeld{1.0f, 1.0f, 1.0f, 0.5f};
constexpr glm::vec4 kInk{1.0f, 1.0f, 1.0f, 0.9f};
constexpr glm::vec4 kGas{0.25f, 0.80f, 0.35f, 0.55f};
constexpr glm::vec4 kGasHeld{0.25f, 0.90f, 0.35f, 0.85f};
constexpr glm::vec4 kBrake{0.90f, 0.25f, 0.20f, 0.55f};
constexpr glm::vec4 kBrakeHeld{0.95f, 0.30f, 0.25f, 0.85f};

bool inside(const render::Rect& r, glm::vec2 p) {
    return p.x >= r.min.x && p.x <= r.max.x && p.y >= r.min.y && p.y <= r.max.y;
}

render::Rect box(glm::vec2 centre, glm::vec2 half) { return {centre - half, centre + half}; }

// With y growing downwards the angle grows clockwise on screen, so a positive wheel angle is a
// turn to the right, like a positive steer.
float angleAround(glm::vec2 centre, glm::vec2 p) { return std::atan2(p.y - centre.y, p.x - centre.x); }

// Brings a difference of two angles to the short way round: from 170 to -170 degrees is -340,
// which becomes +20. Without it the wheel would jump when a drag crosses the left side, where
// atan2 changes sign.
float wrapAngle(float a) {
    while (a > glm::pi<float>()) a -= glm::two_pi<float>();
    while (a < -glm::pi<float>()) a += glm::two_pi<float>();
    return a;
}

// A direction of 1 points right and -1 left. The strokes run from the tip to the two back corners,
// so the head is open behind.
void triangle(render::Painter2D& p, glm::vec2 centre, float size, float direction, glm::vec4 colour) {
    // An arrow head from three thick lines: the painter has no triangles.
    const glm::vec2 tip = centre + glm::vec2(direction * size, 0.0f);
    const glm::vec2 top = centre + glm::vec2(-direction * size * 0.6f, -size);
    const glm::vec2 bottom = centre + glm::vec2(-direction * size * 0.6f, size);
    p.line(tip, top, size * 0.35f, colour);
    p.line(tip, bottom, size * 0.35f, colour);
}
} // namespace

// The left-hand controls stand right of the medium-rectangle banner's place
// (300 x 250 at the bottom-left corner), which may be up while driving.
render::Rect DrivingGeometry::steerLeft() const {
    // At scale 1 this spans x 330 to 490, clear of the banner's 300 and 20 short of the right pad.
    return box({410.0f * scale, screen.y - 130.0f * scale}, glm::vec2(80.0f) * scale);
}
render::Rect DrivingGeometry::steerRight() const {
    return box({590.0f * scale, screen.y - 130.0f * scale}, glm::vec2(80.0f) * scale);
}
render::Rect DrivingGeometry::gas() const {
    return box({screen.x - 100.0f * scale, screen.y - 150.0f * scale}, glm::vec2(70.0f, 110.0f) * scale);
}
render::Rect DrivingGeometry::brake() const {
    // Shares the gas pedal's bottom line, 40 units above the screen's edge, with 20 units between
    // the two.
    return box({screen.x - 260.0f * scale, screen.y - 110.0f * scale}, glm::vec2(70.0f, 70.0f) * scale);
}
// Also the centre of the tilt gauge. The grip area of 1.15 x 120 = 138 units starts at x = 332,
// still clear of the banner.
glm::vec2 DrivingGeometry::wheelCentre() const { return {470.0f * scale, screen.y - 160.0f * scale}; }
float DrivingGeometry::wheelRadius() const { return 120.0f * scale; }

void DrivingControls::update(engine::Runtime& rt, const std::vector<platform::Pointer>& pointers,
                             const std::vector<std::int64_t>& claimed, const TiltReading& tilt,
                             const DrivingGeometry& at, float dt) {
    auto* controls = drivingInputOf(drawn_);
    visible_ = controls != nullptr;
    // Without driving input the level's state is dropped, so the next level calibrates and reports
    // a missing sensor afresh.
    if (!controls) {
        controls_ = {};
        calibrated_ = false;
        wheelPointer_.reset();
        shownMode_.reset();
        return;
    }
    if (controls_.get() != controls) { // a new level: take the neutral tilt again
        controls_ = *controls;
        calibrated_ = false;
        wheelAngle_ = 0.0f;
        wheelPointer_.reset();
        shownMode_.reset();
    }
    if (auto settings = vehicle::VehicleSettings::instance(rt)) mode_ = settings->mobileControlType();
    // Must run before shownMode_ is updated: the difference between the two is what marks tilt as
    // just switched on.
    if (mode_ == vehicle::ControlMode::Tilt && shownMode_ != mode_ && !tilt.gravity) noSensorNote_ = true;
    shownMode_ = mode_;
    // Runs in every mode, so the neutral position is the first reading of the level, not the one
    // at the switch to tilt.
    if (tilt.gravity && !calibrated_) {
        tilt_.calibrate(*tilt.gravity);
        calibrated_ = true;
    }

    left_ = right_ = gas_ = brake_ = false;
    bool wheelHeld = false;
    for (const platform::Pointer& p : pointers) {
        // Handled before the claimed check, so the wheel's pointer is let go even if the interface
        // took it; a lifted finger presses nothing this frame.
        if (p.releasedThisFrame) {
            if (wheelPointer_ == p.id) wheelPointer_.reset();
            continue;
        }
        if (std::find(claimed.begin(), claimed.end(), p.id) != claimed.end()) continue;
        // Results add up over the pointers, so one finger can steer while another holds a pedal.
        // Sliding onto a pedal counts as pressing it.
        gas_ = gas_ || inside(at.gas(), p.position);
        brake_ = brake_ || inside(at.brake(), p.position);
        if (mode_ == vehicle::ControlMode::Buttons) {
            left_ = left_ || inside(at.steerLeft(), p.position);
            right_ = right_ || inside(at.steerRight(), p.position);
        } else if (mode_ == vehicle::ControlMode::Steering) {
            const glm::vec2 c = at.wheelCentre();
            // Only a fresh press takes the wheel, so a finger sliding across does not. Once it has
            // hold, the drag goes on outside the radius too.
            if (!wheelPointer_ && p.pressedThisFrame && glm::distance(p.position, c) <= at.wheelRadius() * 1.15f) {
                wheelPointer_ = p.id;
                gripAngle_ = angleAround(c, p.position);
                // Starting from the current angle lets a wheel caught on its way back continue
                // without a jump.
                gripStart_ = wheelAngle_;
            }
            if (wheelPointer_ == p.id) {
                wheelHeld = true;
                const float turned = wrapAngle(angleAround(c, p.position) - gripAngle_);
                wheelAngle_ = std::clamp(gripStart_ + turned, -kWheelLock, kWheelLock);
                // Past half a turn the grip moves on, so the wheel can be wound further.
                if (std::abs(turned) > glm::half_pi<float>()) {
                    // A wrapped difference is only unambiguous up to 180 degrees, so the grip is
                    // taken anew beyond 90. Dragged 100 degrees from centre, the wheel stands at
                    // 100 and counts on from there; 50 more stop at the 135 lock.
                    gripAngle_ = angleAround(c, p.position);
                    gripStart_ = wheelAngle_;
                }
            }
        }
    }
    if (mode_ == vehicle::ControlMode::Steering && !wheelHeld) {
        // At 60 frames a second the wheel returns 9 degrees a frame, a quarter of a second from
        // full lock. The minimum stops it at centre instead of swinging past.
        const float back = std::min(std::abs(wheelAngle_), kWheelReturn * dt);
        wheelAngle_ -= std::copysign(back, wheelAngle_);
    }

    switch (mode_) {
    // Both pads held cancel out to 0.
    case vehicle::ControlMode::Buttons: steer_ = (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f); break;
    case vehicle::ControlMode::Steering: steer_ = wheelAngle_ / kWheelLock; break;
    case vehicle::ControlMode::Tilt:
        // Without a sensor nothing on screen steers: the keys and a stick do.
        steer_ = tilt.gravity ? tilt_.steer(*tilt.gravity, tilt.rotation) : 0.0f;
        break;
    }
    const bool pressing = gas_ || brake_ || steer_ != 0.0f;
    // Only what the controls press is written, so that a script or the
    // keyboard keeps the car when nobody touches the screen.
    if (pressing || wroteLastFrame_) {
        // The frame after the last press still writes, which puts the zeros in; otherwise the car
        // would keep the last throttle or steer.
        controls->throttle = gas_ ? 1.0f : 0.0f;
        controls->brake = brake_ ? 1.0f : 0.0f;
        controls->steer = std::clamp(steer_, -1.0f, 1.0f);
        controls->steerIsAnalogue = mode_ != vehicle::ControlMode::Buttons;
    }
    wroteLastFrame_ = pressing;
    // Without a sensor the keys or a pad steer: the gauge shows what they do.
    const auto* car = tilt.gravity ? nullptr : drivenVehicleOf(drawn_);
    gauge_ = car ? car->steer() : steer_;
}

bool DrivingControls::takeNoSensorNote() { return std::exchange(noSensorNote_, false); }

// Leaves the scene's controls untouched and derives the picture from them: a steer of 0.5 lights
// the right pad and turns the wheel 67.5 degrees.
void DrivingControls::follow(engine::Runtime& rt) {
    auto* controls = drivingInputOf(drawn_);
    visible_ = controls != nullptr;
    if (!controls) return;
    if (auto settings = vehicle::VehicleSettings::instance(rt)) mode_ = settings->mobileControlType();
    gas_ = controls->throttle > 0.0f;
    brake_ = controls->brake > 0.0f;
    steer_ = controls->steer;
    gauge_ = steer_;
    left_ = steer_ < 0.0f;
    right_ = steer_ > 0.0f;
    wheelAngle_ = steer_ * kWheelLock;
}

void DrivingControls::draw(render::Painter2D& p, const render::Font& font, const DrivingGeometry& at) const {
    if (!visible_) return;
    const float s = at.scale;
    if (mode_ == vehicle::ControlMode::Buttons) {
        const render::Rect l = at.steerLeft(), r = at.steerRight();
        p.circle(0.5f * (l.min + l.max), 0.5f * (l.max.x - l.min.x), left_ ? kPadHeld : kPad);
        p.circle(0.5f * (r.min + r.max), 0.5f * (r.max.x - r.min.x), right_ ? kPadHeld : kPad);
        triangle(p, 0.5f * (l.min + l.max), 28.0f * s, -1.0f, kInk);
        triangle(p, 0.5f * (r.min + r.max), 28.0f * s, 1.0f, kInk);
    } else if (mode_ == vehicle::ControlMode::Steering) {
        const glm::vec2 c = at.wheelCentre();
        const float radius = at.wheelRadius();
        p.ring(c, radius, 22.0f * s, wheelPointer_ ? kPadHeld : kPad);
        // Three spokes turning with the wheel, the top one marked.
        for (int k = 0; k < 3; ++k) {
            // Minus a quarter turn puts spoke 0 at the top when the wheel is centred, as angle 0
            // points right.
            const float a = wheelAngle_ - glm::half_pi<float>() + static_cast<float>(k) * glm::two_pi<float>() / 3.0f;
            const glm::vec2 end = c + glm::vec2(std::cos(a), std::sin(a)) * (radius - 11.0f * s);
            p.line(c, end, 14.0f * s, k == 0 ? kInk : kPad);
        }
        p.circle(c, 26.0f * s, kPadHeld);
    } else {
        // Tilt: a gauge of how far the car steers.
        const glm::vec2 c = at.wheelCentre();
        p.rect(box(c, glm::vec2(150.0f, 10.0f) * s), kPad, 10.0f * s);
        // A gauge of 0.5 puts the knob 75 units right of centre; the clamp keeps its centre on the
        // bar.
        p.circle(c + glm::vec2(std::clamp(gauge_, -1.0f, 1.0f) * 150.0f * s, 0.0f), 22.0f * s, kInk);
    }
    p.rect(at.gas(), gas_ ? kGasHeld : kGas, 18.0f * s);
    p.textInRect(font, "GAS", at.gas(), 30.0f * s, kInk);
    p.rect(at.brake(), brake_ ? kBrakeHeld : kBrake, 18.0f * s);
    p.textInRect(font, "BRAKE", at.brake(), 26.0f * s, kInk);
}

} // namespace view
