/*
 * Each frame works out whether the player is driving, shows or hides both texts to match, and
 * rewrites a text only when its rounded value has changed.
 */
#include "scenes/DriveHud.h"

#include "engine/RoundNonNegative.h"
#include "scenes/ClockText.h"
#include "vehicle/VehicleController.h"

#include <charconv>
#include <cmath>

namespace scenes {

int DriveHud::kilometresPerHour(float metresPerSecond) {
    // Reversing reads as a positive speed, which the rounding needs: -10 m/s gives 36.
    return static_cast<int>(engine::roundNonNegative(std::abs(metresPerSecond) * 3.6f));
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
    if (engine::Text* t = time.get()) {
        const std::int32_t milliseconds = c->milliseconds();
        // Compared in tenths, as appendClock shows them: 65,340 ms gives 653, written "1:05.3",
        // and the text then stays untouched until 65,400 ms.
        if (milliseconds / 100 != shownTenths_) {
            shownTenths_ = milliseconds / 100;
            t->text.clear();
            appendClock(t->text, milliseconds);
        }
    }
    if (engine::Text* s = speed.get()) {
        const int kmh = kilometresPerHour(car->speed());
        if (kmh != shownSpeed_) {
            shownSpeed_ = kmh;
            char digits[12];
            s->text.assign(digits, std::to_chars(digits, digits + sizeof digits, kmh).ptr);
        }
    }
}

} // namespace scenes
