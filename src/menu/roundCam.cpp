/*
 * Moves a camera around a target at a fixed distance, with yaw in x and pitch in y, both in
 * degrees. onGui turns pointer events into the drag flag held in cross(), and lateUpdate reads
 * that flag to choose between following the pointer and turning slowly by itself. Either way the
 * pitch is clamped and placeCamera derives rotation and position afresh from the two angles. After
 * a real swipe, StartCounting clears the flag a moment later.
 */
#include "menu/roundCam.h"

#include "engine/Runtime.h"
#include "physics/RigidBody.h"

#include <algorithm>
#include <cmath>

namespace menu {

namespace {
// Sensitivities per pixel of a finger and per unit of a mouse axis.
constexpr float kTouchFactor = 0.008f;
constexpr float kMouseFactor = 0.02f;
// A release that moved less than this on either axis was no drag.
constexpr float kDragThreshold = 5.0f;
constexpr float kCountingStep = 0.02f;
constexpr float kReleaseTime = 0.01f;
} // namespace

void roundCam::describe(engine::TypeBuilder<roundCam>& type) {
    type.op("StartCounting", &roundCam::StartCounting)
        .field("distance", &roundCam::distance)
        .field("xSpeed", &roundCam::xSpeed)
        .field("ySpeed", &roundCam::ySpeed)
        .field("yMinLimit", &roundCam::yMinLimit)
        .field("yMaxLimit", &roundCam::yMaxLimit)
        .field("rotationSpeed", &roundCam::rotationSpeed)
        // The orbit's state, for tools.
        .field("x", &roundCam::x)
        .field("y", &roundCam::y)
        .field("counter", &roundCam::counter);
}

// Takes off at most one full turn before clamping, so -370 becomes -10. std::clamp requires min to
// be no greater than max, so the two limit fields must keep that order.
float roundCam::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

engine::Quat roundCam::orbitRotation(float yaw, float pitch) { return engine::eulerDegrees(pitch, yaw, 0.0f); }

// Backs off along the turned z axis: with no turn, a distance of 5 and the centre at the origin
// the result is (0, 0, -5).
engine::Vec3 roundCam::orbitPosition(engine::Quat turn, float dist, engine::Vec3 centre) {
    return turn * engine::Vec3{0.0f, 0.0f, -dist} + centre;
}

bool roundCam::mobile() const { return runtime().device().platform() == engine::Platform::Android; }

bool roundCam::multiTouch() const { return mobile() && runtime().input().touchCount() >= 2; }

// On mobile there must be at least one touch, since front() of an empty list is undefined; onGui
// returns early on noTouch for this reason.
engine::Vec3 roundCam::pointerPosition() const {
    const engine::Input& input = runtime().input();
    const engine::Vec2 p = mobile() ? input.touches().front().position : input.mousePosition();
    return {p.x, p.y, 0.0f};
}

// Uses target without a test, so callers check it first.
void roundCam::placeCamera() {
    rotation = orbitRotation(x, y);
    position = orbitPosition(rotation, distance, target->transform().position());
    transform().setRotation(rotation);
    transform().setPosition(position);
}

// The pitch is taken as it is, unclamped: the first late step clamps it.
void roundCam::start() {
    cross().isDrag = false;
    const engine::Vec3 angles = transform().eulerAngles();
    // The names cross over: x is the turn about the vertical axis, which is the y Euler angle, and
    // y is the tilt.
    x = angles.y;
    y = angles.x;
    if (auto* body = gameObject().getComponent<physics::RigidBody>()) body->setFreezeRotation(true);
    if (target) placeCamera();
}

void roundCam::update() {
    if (multiTouch()) cross().isDrag = false;
}

void roundCam::lateUpdate() {
    if (!target) return; // destroyed or never set: the camera stays where it is
    const engine::Input& input = runtime().input();
    if (cross().isDrag) {
        if (mobile()) {
            // No finger means no movement to read, so the camera holds its place for this frame.
            if (input.touches().empty()) return;
            const engine::Vec2 d = input.touches().front().deltaPosition;
            x += d.x * xSpeed * kTouchFactor;
            y += d.y * ySpeed * -kTouchFactor;
        } else {
            x += input.axis("Mouse X") * xSpeed * kMouseFactor;
            y -= input.axis("Mouse Y") * ySpeed * kMouseFactor;
        }
    } else {
        // Scaled by the frame time to give rotationSpeed * xSpeed * 0.02 degrees a second at any
        // frame rate. The drag branches need no such factor, as their input is already the
        // movement of one frame.
        x += rotationSpeed * (runtime().time().deltaTime * xSpeed * kMouseFactor);
    }
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    placeCamera();
}

void roundCam::onGui(const engine::GuiEvent& event) {
    if (multiTouch()) cross().isDrag = false;
    const bool noTouch = mobile() && runtime().input().touches().empty();
    switch (event.type) {
    case engine::GuiEventType::MouseDown:
        if (noTouch) return;
        mouseDownPosition = pointerPosition();
        cross().isMousePressed = true;
        break;
    case engine::GuiEventType::MouseDrag:
        // StartCounting does not stop itself, so the repeats from an earlier release may still be
        // running. Without the cancel and the reset of counter they would end this new drag at
        // once.
        cancelInvoke(&roundCam::StartCounting);
        counter = 0.0f;
        cross().isDrag = true;
        break;
    case engine::GuiEventType::MouseUp:
        // Cleared before the noTouch return, so the pressed flag does not stay set when the finger
        // has already left the list.
        cross().isMousePressed = false;
        if (noTouch) return;
        mouseUpPosition = pointerPosition();
        // The axes are judged separately: 200 across and 3 up ends the drag at once, while 200 and
        // 40 starts the counting.
        xMouseMoved = std::abs(mouseUpPosition.x - mouseDownPosition.x);
        yMouseMoved = std::abs(mouseUpPosition.y - mouseDownPosition.y);
        // A release that moved little on either axis ends the drag at once; a
        // real swipe keeps following the pointer for a moment.
        if (xMouseMoved < kDragThreshold || yMouseMoved < kDragThreshold)
            cross().isDrag = false;
        else
            invokeRepeating(&roundCam::StartCounting, kCountingStep, kCountingStep);
        break;
    case engine::GuiEventType::Other: break;
    }
}

void roundCam::StartCounting() {
    // Adds the frame time, not the repeat step: at 60 frames a second the first call already adds
    // about 0.017, which passes 0.01 and ends the drag.
    counter += runtime().time().deltaTime;
    if (counter > kReleaseTime) cross().isDrag = false;
}

} // namespace menu
