// MainMenu: the vehicle panel. Vehicle k is CarIndex k - 1; vehicle 1 is
// always unlocked, vehicles 2..5 once the gameplay scene has written "buy"k.
#include "core/Levels.h"
#include "core/PrefKeys.h"
#include "engine/Runtime.h"
#include "menu/MainMenu.h"

#include <array>
#include <cstddef>

namespace menu {

namespace keys = core::keys;
using engine::setActive;

namespace {
constexpr std::int32_t kFirst = 0;
constexpr std::int32_t kLast = core::kVehicleCount - 1;

bool onShowIsValid(std::int32_t carIndex) { return carIndex >= kFirst && carIndex <= kLast; }

// Activates entry `on` and deactivates the others.
template <std::size_t N>
void showOnly(const std::array<const MainMenu::ObjectRef*, N>& objects, std::size_t on) {
    for (std::size_t i = 0; i < N; ++i) setActive(*objects[i], i == on);
}

// The lock notes of vehicles 2..5.
std::array<const MainMenu::ObjectRef*, core::kVehicleCount - 1> lockNotes(const MainMenu& m) {
    return {&m.CostofcarImage1, &m.CostofcarImage2, &m.CostofcarImage3, &m.CostofcarImage4};
}
} // namespace

// Every frame, whatever panel is open, so the panel always matches CarIndex
// and the unlock keys. A CarIndex outside 0..4 keeps the last display.
void MainMenu::update() {
    const std::int32_t onShow = cross().CarIndex;
    if (!onShowIsValid(onShow)) return;
    const auto index = static_cast<std::size_t>(onShow);
    for (std::size_t n = 0; n < Truck.size(); ++n) setActive(Truck[n], n == index);
    showOnly<core::kVehicleCount>({&settings1, &settings2, &settings3, &settings4, &settings5}, index);
    if (carButton.size() >= 2 && (onShow == kFirst || onShow == kLast)) {
        setActive(carButton[0], onShow == kFirst);
        setActive(carButton[1], onShow == kLast);
    }

    const auto notes = lockNotes(*this);
    const int vehicle = onShow + 1;
    const bool unlocked = vehicle == 1 || runtime().store().readInt(keys::buy(vehicle)) == 1;
    if (unlocked) {
        setActive(selectCar, true);
        setActive(buyBtn, false);
        showOnly(notes, notes.size()); // all off
    } else {
        showOnly(notes, index - 1); // the note of vehicle 2 is entry 0
        setActive(selectCar, false);
        setActive(buyBtn, true);
    }
}

// Both arrows wrap around the five vehicles, so CarIndex never leaves 0..4
// (a value that did, set from outside, comes back in at the near end).
void MainMenu::CarForword() {
    std::int32_t& index = cross().CarIndex;
    index = (index < kFirst || index >= kLast) ? kFirst : index + 1;
    playClick();
}

void MainMenu::CarBackWord() {
    std::int32_t& index = cross().CarIndex;
    index = (index <= kFirst || index > kLast) ? kLast : index - 1;
    playClick();
}

// Needs no unlock test: the select button shows only for an unlocked vehicle.
void MainMenu::SelectCars() {
    setActive(selectCar, false);
    if (onShowIsValid(cross().CarIndex))
        for (int k = 1; k <= core::kVehicleCount; ++k)
            runtime().store().writeInt(keys::car(k), k == cross().CarIndex + 1 ? 1 : 0);
    setActive(LevelsSelection, true);
    setActive(CarsSelection, false);
    playClick();
}

// Sells nothing: it repeats the unlock test, which a locked vehicle fails.
void MainMenu::buyCarBtn() {
    const std::int32_t index = cross().CarIndex;
    if (index > kFirst && index <= kLast && runtime().store().readInt(keys::buy(index + 1)) == 1) {
        showOnly(lockNotes(*this), static_cast<std::size_t>(index - 1));
        setActive(buyBtn, false);
        setActive(selectCar, true);
    }
    playClick();
}

} // namespace menu
