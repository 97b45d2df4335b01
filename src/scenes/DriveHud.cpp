#include "scenes/DriveHud.h"

#include "scenes/ClockText.h"
#include "vehicle/VehicleController.h"

#include <cmath>

namespace scenes {

int DriveHud::kilometresPerHour(float metresPerSecond) {
    return static_cast<int>(std::lround(std::abs(metresPerSecond) * 3.6f));
}

void DriveHud::show(bool on) {
    if (on == shown_) return;
    shown_ = on;
    if (engine::Text* t = time.get()) t->gameObject().setActive(on);
    if (engine::Text* s = speed.get()) s->gameObject().setActive(on);
}

void DriveHud::update() {
    const gameplay::DriveClock* c = clock.get();
    const vehicle::VehicleController* car = c ? c->car() : nullptr;
    const engine::GameObject* controls = vehicleControls.get();
    const bool driving = car && !c->stopped() && controls && controls->activeSelf();
    show(driving);
    if (!driving) return;
    if (engine::Text* t = time.get(); t && c->milliseconds() / 100 != shownTenths_) {
        shownTenths_ = c->milliseconds() / 100;
        t->text.clear();
        appendClock(t->text, c->milliseconds());
    }
    if (engine::Text* s = speed.get(); s && kilometresPerHour(car->speed()) != shownSpeed_) {
        shownSpeed_ = kilometresPerHour(car->speed());
        s->text.clear();
        fmt::format_to(std::back_inserter(s->text), "{}", shownSpeed_);
    }
}

} // namespace scenes
