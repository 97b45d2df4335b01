#pragma once
// The autopilot drives the placed vehicle as a player would: it only sets the
// on-screen controls' held throttle, brake and steering, and never moves the
// body. Along the level's path it steers by pure pursuit (aiming the rear
// axle at a point a little ahead on the path) and holds a speed that the
// path's curves and the distance left keep down, so that it comes to rest in
// the finish zone. In crash mode it drives into the nearest barrier instead;
// at full throttle it steers as it does along the path but never lifts or
// brakes, the line that shows where a level asks for the brake.
#include "engine/Math.h"
#include "engine/Ref.h"
#include "gameplay/DrivingLine.h"
#include "levels/LevelData.h"

#include <optional>

namespace engine {
class Runtime;
}
namespace vehicle {
class VehicleController;
class VehicleControls;
} // namespace vehicle

namespace gameplay {

class AutopilotContacts;

class Autopilot {
public:
    enum class Mode { FollowPath, Crash, FullThrottle };

    // `level` as read from its file; a path without two different points
    // throws std::invalid_argument (see DrivingLine).
    Autopilot(engine::Runtime& runtime, levels::LevelData level, vehicle::VehicleControls& controls,
              Mode mode = Mode::FollowPath, const SpeedPlan& plan = {});

    // Once a frame, before the engine runs it: reads where the vehicle is and
    // sets the controls. Does nothing until the scene has placed the vehicle.
    void drive();

    // The finish zone's trigger has reported the vehicle, or (in a scene
    // without that trigger) the vehicle's origin stands inside the zone.
    bool finished() const;
    // The vehicle has touched an object tagged "barrier".
    bool touchedBarrier() const;
    // The finish zone's trigger has reported the vehicle (its box reached the zone).
    bool enteredFinishZone() const;
    Mode mode() const { return mode_; }
    // m along the level's path where the vehicle's origin stands, once it has been placed.
    std::optional<float> along() const;

    // Pure pursuit: the steering input, from -1 to 1 of `maxSteer` (rad), that
    // bends the way of a car of `wheelbase` m at `from`, heading `heading`,
    // through `goal`; 0 for a goal where the car stands.
    static float steerToward(engine::Vec2 from, engine::Vec2 heading, engine::Vec2 goal, float wheelbase,
                             float maxSteer);

private:
    // The car being driven, and what the driving needs to know of it.
    struct Car {
        engine::Ref<vehicle::VehicleController> controller;
        engine::Ref<AutopilotContacts> contacts;
        float rearAxle = 0.0f;  // m from the origin along its forward axis; negative: behind it
        float wheelbase = 2.5f; // m
        float maxSteer = 0.5f;  // rad
        float maxAccel = 3.0f;  // m/s² at full throttle
        float maxDecel = 6.0f;  // m/s² at full brake
    };
    struct Pose {
        engine::Vec2 position; // (x, z)
        engine::Vec2 forward;
        float speed; // m/s, negative when rolling backwards
    };

    // Looks for the placed vehicle (while the one found is not there).
    bool findCar();
    Pose pose() const;
    void followPath(const Pose& pose);
    void crash(const Pose& pose);
    // Throttle or brake toward `target` m/s (negative throttle: backwards).
    void holdSpeed(float speed, float target, float steer, bool backwards = false);
    // The wheels at `steer` of the angle wanted, as far as the lock at `speed` allows.
    void setSteer(float speed, float steer);

    engine::Runtime& runtime_;
    levels::LevelData level_;
    DrivingLine line_;
    engine::Ref<vehicle::VehicleControls> controls_;
    Mode mode_;
    std::optional<Car> car_;
    std::optional<float> progress_; // arc length of the rear axle along the line
    int crashTarget_ = -1;          // index into the level's barriers
    bool crashBackwards_ = false;
};

} // namespace gameplay
