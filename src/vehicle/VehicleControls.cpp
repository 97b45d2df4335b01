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
    if (readKeyboard) {
        const engine::Input& in = runtime().input();
        using engine::Key;
        if (in.getKey(Key::Up) || in.getKey(Key::W)) t = 1.0f;
        if (in.getKey(Key::Down) || in.getKey(Key::S)) t = -1.0f;
        if (in.getKey(Key::Left) || in.getKey(Key::A)) s = -1.0f;
        if (in.getKey(Key::Right) || in.getKey(Key::D)) s = 1.0f;
        if (in.getKey(Key::Space)) b = 1.0f;
    }
    if (VehicleController* car = target()) car->setInputs(t, b, s);
}

void VehicleControls::onDisable() {
    if (VehicleController* car = target_.get()) car->setInputs(0.0f, 0.0f, 0.0f);
}

} // namespace vehicle
