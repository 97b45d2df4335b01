#pragma once
// How steering inputs become the wheels' angle, as driving games shape them.
// A digital input (a key, an on-screen arrow) is a target the wheels turn
// toward at a limited rate: full lock in turnInSeconds, back to centre in
// returnSeconds. Every input, digital or analogue (the on-screen wheel, tilt,
// a stick, the autopilot), gets less lock the faster the car goes: full lock
// up to walking pace, about a third of it at 25 m/s, so that a short tap at
// speed is a lane change and not a spin into the wall.
namespace vehicle {

struct SteeringFeel {
    float turnInSeconds = 0.3f;  // centre to full lock
    float returnSeconds = 0.15f; // full lock to centre
    float fullLockUpTo = 2.0f;   // m/s: walking pace
    float thirdLockAt = 25.0f;   // m/s: a third of the lock left here
};

// The share of the full lock the wheels may have at `speed` (m/s, either way).
float lockShare(const SteeringFeel& feel, float speed);

// One digital steering input followed over time.
class DigitalSteering {
public:
    explicit DigitalSteering(SteeringFeel feel = {}) : feel_(feel) {}
    // Moves toward `target` (-1 to 1) for `dt` game seconds; returns the steer now.
    float follow(float target, float dt);
    float steer() const { return steer_; }
    void reset(float steer = 0.0f) { steer_ = steer; }

private:
    SteeringFeel feel_;
    float steer_ = 0.0f;
};

} // namespace vehicle
