/*
 * Sets up the chosen level when the scene begins and keeps the control mode in step with the
 * store. awake() hides the panels and copies the level number; start() corrects that number,
 * places the vehicle, activates the level and applies the stored control mode. After that update()
 * only mirrors stage into the text, while the button handlers change the mode. The level number
 * lives in the cross-scene state, and unlocks, the chosen vehicle and the control mode live in the
 * preference store.
 */
#include "gameplay/GameManager.h"

#include "core/ControlModes.h"
#include "core/Levels.h"
#include "core/PrefKeys.h"
#include "engine/Runtime.h"

#include <fmt/format.h>
#include <charconv>
#include <string>
#include <string_view>

namespace gameplay {

namespace keys = core::keys;

void GameManager::describe(engine::TypeBuilder<GameManager>& type) {
    type.op("btnArrow", &GameManager::btnArrow)
        .op("gyro", &GameManager::gyro)
        .op("str", &GameManager::str)
        .op("ok", &GameManager::ok)
        .op("LevelCompleted", &GameManager::LevelCompleted)
        .op("LevelFailed", &GameManager::LevelFailed)
        .op("Rateus", &GameManager::Rateus)
        .op("Later", &GameManager::Later)
        .op("RateNaver", &GameManager::RateNaver)
        .op("Pause", &GameManager::Pause)
        .op("Resume", &GameManager::Resume)
        .op("Retry", &GameManager::Retry)
        .op("mainMenu", &GameManager::mainMenu)
        .op("LoadLevels", &GameManager::LoadLevels)
        .op("CurrentSceneLevels", &GameManager::CurrentSceneLevels)
        .op("promoGame1", &GameManager::promoGame1)
        .op("promoGame2", &GameManager::promoGame2)
        .op("promoGame3", &GameManager::promoGame3)
        .op("promoGame4", &GameManager::promoGame4)
        .op("promoGame5", &GameManager::promoGame5)
        .op("completeHandle", &GameManager::completeHandle)
        .op("ShowLBanner", &GameManager::ShowLBanner)
        .op("failHundle", &GameManager::failHundle)
        .op("NextLevels", &GameManager::NextLevels)
        .field("stage", &GameManager::stage)
        .field("appStoreAddress", &GameManager::appStoreAddress)
        .field("gameAppId", &GameManager::gameAppId)
        .field("promoAppId1", &GameManager::promoAppId1)
        .field("promoAppId2", &GameManager::promoAppId2)
        .field("promoAppId3", &GameManager::promoAppId3)
        .field("promoAppId4", &GameManager::promoAppId4)
        .field("promoAppId5", &GameManager::promoAppId5);
}

void GameManager::awake() {
    runtime().setTimeScale(1.0f);
    engine::setActive(CompletePanel, false);
    engine::setActive(FailedPanel, false);
    engine::setActive(PausePanel, false);
    // placeVehicle() picks its spawn by flevelno while activateLevel() goes by CurrentLevel, so
    // the two must agree before start() uses them.
    cross().flevelno = cross().CurrentLevel;
}

// The order matters: carrier_Bool must be true and the level number in range before placeVehicle()
// runs, and the control mode needs a stored value before it is applied.
void GameManager::start() {
    engine::PrefStore& store = runtime().store();
    runtime().device().setScreenNeverSleeps(true);
    cross().carrier_Bool = true;
    // The tutorial shows in every run of the scene until ok() stores 1.
    engine::setActive(tutorialPanel, store.readInt(keys::StartPanel) != 1);

    for (int k = 1; k <= core::kVehicleCount; ++k) {
        if (store.readInt(keys::car(k)) != 1) continue;
        // Leaves just the chosen entry active: for k = 2 that is Cars[1]. If no vehicle is marked
        // with 1, the entries keep the state the scene gave them.
        for (std::size_t i = 0; i < Cars.size(); ++i) engine::setActive(Cars[i], i == static_cast<std::size_t>(k - 1));
    }

    // LevelCompleted() counts with this value: completions at 0 and 1 raise it, the one at 2 opens
    // the rating panel and resets it to 0. RateNaver() stores 3, which keeps the panel closed.
    if (!store.contains(keys::RateUs)) store.writeInt(keys::RateUs, 0);

    // Nothing in the game produces another level number, but a stale or foreign
    // value must not index past the level arrays: play level 1 instead.
    if (cross().CurrentLevel < 1 || cross().CurrentLevel > core::kLevelCount) {
        runtime().log().error(fmt::format("Level {} does not exist; starting level 1", cross().CurrentLevel));
        cross().CurrentLevel = 1;
        // awake() has already copied the bad number, so it has to be replaced here as well.
        cross().flevelno = 1;
    }

    placeVehicle();
    activateLevel();
    cross().isNext = false;

    if (!store.contains(keys::Controller))
        store.writeInt(keys::Controller, core::storedValueOf(vehicle::ControlMode::Buttons));
    applyStoredControlMode();
}

// Copies the chosen vehicle to the level's spawn point, with the spawn's position and rotation. A
// list too short for the vehicle or the level yields null, and then no copy is made.
void GameManager::placeVehicle() {
    engine::PrefStore& store = runtime().store();
    // Levels count from 1 and the lists from 0, so level 3 uses slot 2. A flevelno of 0 would wrap
    // to a huge index, which the correction in start() prevents.
    const std::size_t slot = static_cast<std::size_t>(cross().flevelno - 1);
    for (int k = 1; k <= core::kVehicleCount; ++k) {
        if (store.readInt(keys::car(k)) != 1 || !cross().carrier_Bool) continue;
        engine::GameObject* model = static_cast<std::size_t>(k - 1) < Cars.size() ? Cars[k - 1].get() : nullptr;
        engine::GameObject* spawn = slot < InstantiationPoint.size() ? InstantiationPoint[slot].get() : nullptr;
        if (model && spawn) runtime().instantiate(*model, spawn->transform().position(), spawn->transform().rotation());
        if (slot < Levels.size()) engine::setActive(Levels[slot], true);
    }
}

void GameManager::activateLevel() {
    for (int n = 1; n <= core::kLevelCount; ++n) {
        if (cross().CurrentLevel != n) continue;
        stage = n;
        // vehicleUnlockedAt() gives 0 for a level that unlocks nothing. Starting an unlocking
        // level is enough to store the unlock; LevelCompleted() stores the same value again.
        if (const int vehicle = core::vehicleUnlockedAt(n)) runtime().store().writeInt(keys::buy(vehicle), 1);
        if (static_cast<std::size_t>(n - 1) < Levels.size()) engine::setActive(Levels[n - 1], true);
    }
}

// Goes through the button handlers, so the stored value, the visible button and the vehicle
// settings are all set together.
void GameManager::applyStoredControlMode() {
    const std::optional<vehicle::ControlMode> mode = core::controlModeOf(runtime().store().readInt(keys::Controller));
    if (!mode) return; // a foreign value: the controls keep the package's setting
    switch (*mode) {
    case vehicle::ControlMode::Buttons: btnArrow(); break;
    case vehicle::ControlMode::Tilt: gyro(); break;
    case vehicle::ControlMode::Steering: str(); break;
    }
}

void GameManager::update() {
    // Every frame, as the stage may change from anywhere; written only when it differs.
    if (engine::Text* text = missions.get()) {
        // The longest 32-bit value, -2147483648, takes 11 characters. to_chars writes no
        // terminator, so the view's length comes from the returned end pointer.
        char digits[12];
        const std::string_view shown(
            digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, stage).ptr - digits));
        if (text->text != shown) text->text.assign(shown);
    }
}

// Storing the mode lets the next start() restore it. The three handlers each leave one switch
// button up, and never the current mode's: steering here, buttons after gyro(), tilt after str().
// A new mode must set all three buttons too, or a stale one stays visible.
void GameManager::btnArrow() {
    runtime().store().writeInt(keys::Controller, core::storedValueOf(vehicle::ControlMode::Buttons));
    engine::setActive(tiltControlsButton, false);
    engine::setActive(steeringControllsButton, true);
    engine::setActive(buttonControlsButton, false);
    settings()->setMobileControlType(vehicle::ControlMode::Buttons);
}

void GameManager::gyro() {
    runtime().store().writeInt(keys::Controller, core::storedValueOf(vehicle::ControlMode::Tilt));
    engine::setActive(tiltControlsButton, false);
    engine::setActive(steeringControllsButton, false);
    engine::setActive(buttonControlsButton, true);
    settings()->setMobileControlType(vehicle::ControlMode::Tilt);
}

void GameManager::str() {
    runtime().store().writeInt(keys::Controller, core::storedValueOf(vehicle::ControlMode::Steering));
    engine::setActive(tiltControlsButton, true);
    engine::setActive(steeringControllsButton, false);
    engine::setActive(buttonControlsButton, false);
    settings()->setMobileControlType(vehicle::ControlMode::Steering);
}

void GameManager::ok() {
    runtime().store().writeInt(keys::StartPanel, 1);
    engine::setActive(tutorialPanel, false);
    if (engine::AudioSource* sound = startEngine.get()) sound->play();
}

// Looked up on first use and kept; an empty reference is looked up again on the next call.
vehicle::VehicleSettings* GameManager::settings() {
    if (!vehicleSettingsInstance) vehicleSettingsInstance = vehicle::VehicleSettings::instance(runtime());
    return vehicleSettingsInstance.get();
}

} // namespace gameplay
