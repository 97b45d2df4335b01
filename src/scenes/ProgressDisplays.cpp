/*
 * Turns saved progress into what the player reads: the cash line, the marks on the level buttons,
 * a level's title card and the summary after a level. The components read the preference store or
 * the cross-scene state and never write to the store. Most of them show current values, but the
 * summary takes a snapshot in start() and reports the difference, so start() has to run before the
 * level's rewards are stored.
 */
#include "scenes/ProgressDisplays.h"

#include "core/CrossSceneState.h"
#include "core/Levels.h"
#include "core/PrefKeys.h"
#include "engine/Runtime.h"
#include "engine/UiRect.h"
#include "menu/MainMenu.h"
#include "physics/RigidBody.h"
#include "scenes/UiPalette.h"
#include "vehicle/VehicleController.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace scenes {

namespace keys = core::keys;

// The count is clamped, so a stored value below 0 or above the number of levels still reads as a
// sensible fraction.
std::string CashAndProgress::line(std::int32_t cash, std::int32_t levelsDone) {
    return fmt::format("Cash: {}   Levels done: {} / {}", cash, std::clamp(levelsDone, 0, core::kLevelCount),
                       core::kLevelCount);
}

void CashAndProgress::update() {
    engine::Text* shown = text.get();
    if (!shown) return;
    const engine::PrefStore& store = runtime().store();
    const std::pair shownValues{store.readInt(keys::Cash), store.readInt(keys::LevelCompleted)};
    // The test for empty text makes the first write happen even if the stored values equal what
    // written_ began with.
    if (shownValues == written_ && !shown->text.empty()) return; // formatted only when it changes
    written_ = shownValues;
    shown->text = line(shownValues.first, shownValues.second);
}

// With 3 levels completed, buttons 0 to 2 get a tick and button 3, level 4, the accent colour. A
// button that is not interactable gets the padlock whatever the count says, and is never accented.
void LevelButtonMarks::update() {
    const std::int32_t completed = runtime().store().readInt(keys::LevelCompleted);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        engine::GameObject* object = buttons[i].get();
        if (!object) continue;
        auto* rect = object->getComponent<engine::UiRect>();
        const auto* button = object->getComponent<engine::Button>();
        if (!rect || !button) continue;
        const auto index = static_cast<std::int32_t>(i);
        const bool next = button->interactable && index == completed;
        rect->mark = !button->interactable ? engine::UiRect::Mark::Lock
                     : index < completed   ? engine::UiRect::Mark::Tick
                                           : engine::UiRect::Mark::None;
        rect->fill = next ? palette::kButtonAccent : palette::kLevelButton;
        rect->textColour = palette::textOn(rect->fill);
    }
}

// A level outside 1 to titles.size(), or one with an empty title, switches the card off at once.
void LevelTitleCard::start() {
    const std::int32_t level = core::crossScene(runtime()).CurrentLevel;
    const bool known = level >= 1 && level <= static_cast<std::int32_t>(titles.size());
    if (engine::Text* shown = text.get()) shown->text = known ? titles[static_cast<std::size_t>(level - 1)] : "";
    if (!known || titles[static_cast<std::size_t>(level - 1)].empty()) gameObject().setActive(false);
}

void LevelTitleCard::update() {
    shown_ += runtime().time().deltaTime;
    if (shown_ >= kSeconds) gameObject().setActive(false);
}

// With level 3 not the last, 75.9 seconds, 500 cash and a level opened give "Level 3 - 1:15" and,
// on the next line, "Earned: +500 cash, level 4 open". Zero or negative cash is left out.
std::string LevelSummary::summary(int level, float seconds, std::int32_t cashEarned, bool levelOpened,
                                  std::string_view vehicleUnlocked) {
    const int whole = static_cast<int>(std::floor(std::max(seconds, 0.0f)));
    std::string text = fmt::format("Level {} - {}:{:02}", level, whole / 60, whole % 60);
    std::vector<std::string> earned;
    if (cashEarned > 0) earned.push_back(fmt::format("+{} cash", cashEarned));
    if (levelOpened && level < core::kLevelCount) earned.push_back(fmt::format("level {} open", level + 1));
    if (!vehicleUnlocked.empty()) earned.push_back(fmt::format("new vehicle: {}", vehicleUnlocked));
    if (earned.empty()) return text + "\nNothing new this time";
    text += "\nEarned: ";
    for (std::size_t i = 0; i < earned.size(); ++i) text += (i ? ", " : "") + earned[i];
    return text;
}

void LevelSummary::start() {
    const engine::PrefStore& store = runtime().store();
    cashAtStart_ = store.readInt(keys::Cash);
    completedAtStart_ = store.readInt(keys::LevelCompleted);
    // Vehicle 1 is skipped, so it is never reported as new; vehicle k is kept at k - 1.
    for (int k = 2; k <= core::kVehicleCount; ++k) vehiclesAtStart_[k - 1] = store.readInt(keys::buy(k)) == 1;
}

void LevelSummary::update() {
    // The clock runs while the driven vehicle moves freely and stops for good
    // when the finish (or a crash) first freezes it: the release three seconds
    // later is not more driving.
    if (!stopped_) {
        if (!car_) car_.reset(runtime().findObjectOfType<vehicle::VehicleController>());
        if (const vehicle::VehicleController* car = car_.get())
            if (const physics::RigidBody* body = car->body()) {
                // A body that is frozen before any driving does not stop the clock; only a freeze
                // after some time has been counted does.
                if (!body->isKinematic)
                    driving_ += runtime().time().deltaTime;
                else if (driving_ > 0.0f)
                    stopped_ = true;
            }
    }
    // Written from the finish on (the complete panel follows it) and whenever it shows.
    engine::Text* shown = text.get();
    if (!shown || !(stopped_ || shown->gameObject().activeInHierarchy())) return;
    const engine::PrefStore& store = runtime().store();
    const int level = core::crossScene(runtime()).CurrentLevel;
    const bool opened = store.readInt(keys::LevelCompleted) > completedAtStart_;
    int vehicle = 0;
    // Stops at the first match, so if several vehicles were unlocked, the lowest numbered one is
    // named.
    for (int k = 2; k <= core::kVehicleCount && !vehicle; ++k)
        if (!vehiclesAtStart_[k - 1] && store.readInt(keys::buy(k)) == 1) vehicle = k;
    const std::string_view name =
        vehicle >= 1 && vehicle <= static_cast<int>(vehicleNames.size()) ? vehicleNames[vehicle - 1] : "";
    // Worked out again on each such update, so a reward stored after the finish still gets into
    // the text.
    shown->text = summary(level, driving_, store.readInt(keys::Cash) - cashAtStart_, opened, name);
}

} // namespace scenes
