/*
 * Each frame merges the held inputs with the keyboard, shapes the steering and passes the result
 * to the vehicle. Keys override local copies only, so the held fields survive a key press.
 */
#include "vehicle/VehicleControls.h"

#include "engine/Runtime.h"

#include <algorithm>

namespace vehicle {

VehicleController* VehicleControls::target() {
    if (!target_) target_ = runtime().findObjectOfType<VehicleController>();
    return target_.get();
}

void VehicleControls::update() {
    float t = throttle, b = brake, s = steer;
    bool analogue = steerIsAnalogue;
    if (readKeyboard) {
        const engine::Input& in = runtime().input();
        using engine::Key;
        if (in.getKey(Key::Up) || in.getKey(Key::W)) t = 1.0f;
        if (in.getKey(Key::Down) || in.getKey(Key::S)) t = -1.0f;
        const bool left = in.getKey(Key::Left) || in.getKey(Key::A);
        const bool right = in.getKey(Key::Right) || in.getKey(Key::D);
        if (left || right) {
            // Both keys together cancel to 0, which the digital steering follows back to centre.
            s = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
            analogue = false;
        }
        if (in.getKey(Key::Space)) b = 1.0f;
    }
    VehicleController* car = target();
    if (!car) return;
    const float dt = runtime().time().deltaTime;
    if (analogue)
        digital_.reset(std::clamp(s, -1.0f, 1.0f)); // a key taking over starts from where the wheels are
    else
        s = digital_.follow(s, dt);
    // Lock is scaled after the digital state is updated, so speed never feeds back into it. At 25
    // m/s a steer of 1 becomes 1 / (1 + 2) = 1/3.
    car->setInputs(t, b, s * lockShare(feel, car->speed()));
}

void VehicleControls::onDisable() {
    digital_.reset();
    if (VehicleController* car = target_.get()) car->setInputs(0.0f, 0.0f, 0.0f);
}

} // namespace vehicle
