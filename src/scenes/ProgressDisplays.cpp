/*
 * Turns saved progress (cash, levels completed, best times, vehicles bought) and the running
 * drive's clock into the texts, marks and colours of the menu and gameplay screens. The components
 * read the preference store and write into engine text and rect objects, while small formatting
 * functions build the wording from plain values. Levels are numbered from 1 in the store's keys
 * but from 0 in the button, par and title lists, so the code shifts by one between them. The
 * end-of-level summary depends on order: its start must copy the stored values before the finish
 * changes them, because its update reports the difference.
 */
#include "scenes/ProgressDisplays.h"

#include "core/CrossSceneState.h"
#include "core/Levels.h"
#include "core/PrefKeys.h"
#include "engine/EnableWhenActive.h"
#include "engine/Runtime.h"
#include "engine/UiRect.h"
#include "menu/MainMenu.h"
#include "scenes/ClockText.h"
#include "scenes/UiPalette.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace scenes {

namespace keys = core::keys;

// The completed count is held between 0 and core::kLevelCount, so a stored value outside that
// range still reads sensibly; cash is shown as stored.
std::string CashAndProgress::line(std::int32_t cash, std::int32_t levelsDone) {
    return fmt::format("Cash: {}   Levels done: {} / {}", cash, std::clamp(levelsDone, 0, core::kLevelCount),
                       core::kLevelCount);
}

void CashAndProgress::update() {
    engine::Text* shown = text.get();
    if (!shown) return;
    const engine::PrefStore& store = runtime().store();
    const std::pair shownValues{store.readInt(keys::Cash), store.readInt(keys::LevelCompleted)};
    // The test for an empty text forces the first write even when the stored pair happens to equal
    // the initial written_.
    if (shownValues == written_ && !shown->text.empty()) return; // formatted only when it changes
    written_ = shownValues;
    shown->text = line(shownValues.first, shownValues.second);
}

namespace {
// The UiRect at `index` of an object: 0 its own rect, then its plates.
engine::UiRect* rectAt(engine::GameObject& object, std::size_t index) {
    // The index counts down only on components that are UiRects, since the && stops before index--
    // for others. With index 1, the first rect lowers it to 0 and the second is returned.
    for (const auto& component : object.components())
        if (auto* rect = dynamic_cast<engine::UiRect*>(component.get()); rect && index-- == 0) return rect;
    return nullptr;
}
} // namespace

levels::Medal bestMedal(const engine::PrefStore& store, int level, const levels::ParTimes& par) {
    return levels::medalFor(store.readInt(keys::bestTime(level)), par);
}

engine::Vec4 medalColour(levels::Medal medal) {
    switch (medal) {
    case levels::Medal::Gold: return palette::kGold;
    case levels::Medal::Silver: return palette::kSilver;
    case levels::Medal::Bronze: return palette::kBronze;
    case levels::Medal::None: break;
    }
    // No medal gives a vector of zeros rather than a palette colour.
    return engine::Vec4{0.0f};
}

std::string MedalsTotal::line(int points, int levelCount) {
    return fmt::format("Medals: {} / {}", points, levels::kMostMedalPoints * levelCount);
}

// The total is worked out once, here, from the stored best times; pars[i] belongs to level i + 1,
// and the size of pars sets the maximum shown.
void MedalsTotal::start() {
    int points = 0;
    for (std::size_t i = 0; i < pars.size(); ++i)
        points += levels::medalPoints(bestMedal(runtime().store(), static_cast<int>(i) + 1, pars[i]));
    if (engine::Text* shown = text.get()) shown->text = line(points, static_cast<int>(pars.size()));
}

// Relies on the order of each button's rects: its own first, then the time plate, then the medal
// disc. A button without the first two is skipped, while the disc is optional.
void LevelButtonMarks::start() {
    const engine::PrefStore& store = runtime().store();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        engine::GameObject* object = buttons[i].get();
        engine::UiRect* own = object ? rectAt(*object, 0) : nullptr;
        engine::UiRect* timePlate = object ? rectAt(*object, 1) : nullptr;
        if (!own || !timePlate) continue;
        if (engine::UiRect* disc = rectAt(*object, 2); disc && i < pars.size())
            disc->fill = medalColour(bestMedal(store, static_cast<int>(i) + 1, pars[i]));
        const std::int32_t best = store.readInt(keys::bestTime(static_cast<int>(i) + 1));
        const bool timed = best > 0;
        timePlate->label = timed ? clockText(best) : "";
        // The number moves up over the time.
        own->labelPlace = timed ? engine::UiRect::LabelPlace::Top : engine::UiRect::LabelPlace::Centre;
        own->fontSize = timed ? 32.0f : 40.0f;
        // The compact layout holds its own font size, so it has to be given the same value.
        if (own->compact) own->compact->fontSize = own->fontSize;
    }
}

// Runs each update so the marks follow the button's interactable state and the stored count. With
// LevelCompleted at 3, indices 0 to 2 get a tick and index 3, level 4, gets the accent fill if it
// is interactable. A button that is not interactable shows the lock whatever the count.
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
        // The time sits on the button's fill, so its colour must change along with the number's.
        if (engine::UiRect* timePlate = rectAt(*object, 1)) timePlate->textColour = rect->textColour;
    }
}

// A level outside the titles list, or one with an empty title, switches the card off at once.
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

// Level 3 with 50 cash earned, the next level opened and no vehicle gives "Level 3 - ", the clock,
// then "Earned: +50 cash, level 4 open" on a second line.
std::string LevelSummary::summary(int level, float seconds, std::int32_t cashEarned, bool levelOpened,
                                  std::string_view vehicleUnlocked) {
    std::string text = fmt::format("Level {} - ", level);
    // Negative time counts as zero, and seconds are rounded to the nearest millisecond: 83.4564
    // becomes 83456.
    appendClock(text, static_cast<std::int32_t>(std::lround(std::max(seconds, 0.0f) * 1000.0f)));
    std::vector<std::string> earned;
    if (cashEarned > 0) earned.push_back(fmt::format("+{} cash", cashEarned));
    // The last level has no successor to announce.
    if (levelOpened && level < core::kLevelCount) earned.push_back(fmt::format("level {} open", level + 1));
    if (!vehicleUnlocked.empty()) earned.push_back(fmt::format("new vehicle: {}", vehicleUnlocked));
    if (earned.empty()) return text + "\nNothing new this time";
    text += "\nEarned: ";
    for (std::size_t i = 0; i < earned.size(); ++i) text += (i ? ", " : "") + earned[i];
    return text;
}

// bestBefore must be the record from before this finish. With 62500 before and 61250 now it says
// "New best! 1.25 s faster"; an equal time only repeats the old best.
std::string LevelSummary::bestLine(std::int32_t milliseconds, std::optional<std::int32_t> bestBefore,
                                   levels::Medal medal) {
    std::string text = medal == levels::Medal::None ? "" : fmt::format("{} medal! ", levels::medalName(medal));
    if (!bestBefore || *bestBefore <= 0) return text + "New best!";
    if (milliseconds < *bestBefore)
        return text +
               fmt::format("New best! {:.2f} s faster", static_cast<double>(*bestBefore - milliseconds) / 1000.0);
    return text + "Best: " + clockText(*bestBefore);
}

void LevelSummary::start() {
    const engine::PrefStore& store = runtime().store();
    cashAtStart_ = store.readInt(keys::Cash);
    completedAtStart_ = store.readInt(keys::LevelCompleted);
    for (int k = 2; k <= core::kVehicleCount; ++k) vehiclesAtStart_[k - 1] = store.readInt(keys::buy(k)) == 1;
    level_ = core::crossScene(runtime()).CurrentLevel;
    const std::string bestKey = keys::bestTime(level_);
    // Left empty when no time is stored, which bestLine treats as a first record.
    if (store.contains(bestKey)) bestAtStart_ = store.readInt(bestKey);
    // Update disables this component while there is nothing to show, so these two registrations
    // are what bring it back: the clock stopping, or the text's object becoming active.
    if (gameplay::DriveClock* c = clock.get()) c->wakeWhenStopped(*this);
    if (engine::Text* shown = text.get()) engine::EnableWhenActive::add(shown->gameObject(), *this);
}

void LevelSummary::update() {
    // Written from the finish on (the complete panel follows it) and whenever it shows.
    engine::Text* shown = text.get();
    const gameplay::DriveClock* c = clock.get();
    const bool stopped = c && c->stopped();
    if (!shown || !(stopped || shown->gameObject().activeInHierarchy())) {
        enabled = false; // until the clock stops or the text shows
        return;
    }
    const engine::PrefStore& store = runtime().store();
    const bool opened = store.readInt(keys::LevelCompleted) > completedAtStart_;
    int vehicle = 0;
    // Stops at the lowest-numbered vehicle bought since the start, so only one is named even if
    // several were.
    for (int k = 2; k <= core::kVehicleCount && !vehicle; ++k)
        if (!vehiclesAtStart_[k - 1] && store.readInt(keys::buy(k)) == 1) vehicle = k;
    // Both arms a view: a string and "" would make a temporary string that dies with this line.
    const std::string_view name = vehicle >= 1 && vehicle <= static_cast<int>(vehicleNames.size())
                                      ? std::string_view(vehicleNames[static_cast<std::size_t>(vehicle - 1)])
                                      : std::string_view();
    const Written now{c ? c->milliseconds() : 0, store.readInt(keys::Cash) - cashAtStart_, opened, vehicle, stopped};
    if (written_ && *written_ == now) return; // formatted only when something it says changes
    written_ = now;
    shown->text = summary(level_, c ? c->seconds() : 0.0f, now.cash, opened, name);
    if (engine::Text* b = best.get()) {
        // A level_ of 0 wraps to a huge index, which the size check below rejects, leaving no
        // medal.
        const std::size_t index = static_cast<std::size_t>(level_ - 1);
        const levels::Medal medal =
            stopped && index < pars.size() ? levels::medalFor(now.milliseconds, pars[index]) : levels::Medal::None;
        b->text = stopped ? bestLine(now.milliseconds, bestAtStart_, medal) : "";
        // Without a medal the plate keeps the colours it already has.
        if (engine::UiRect* plate = rectAt(b->gameObject(), 0); plate && medal != levels::Medal::None) {
            plate->fill = medalColour(medal);
            plate->textColour = palette::textOn(plate->fill);
        }
    }
}

} // namespace scenes
