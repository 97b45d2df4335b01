#pragma once
// What the screens show of the player's progress, kept up to date from the
// store and the scene. Display only: these write texts and looks, never a
// stored key, a static or a panel of the game's rules.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/PrefStore.h"
#include "engine/Ui.h"
#include "engine/UiRect.h"
#include "gameplay/DriveClock.h"
#include "levels/LevelData.h"
#include "levels/Medals.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace scenes {

// The menu's balance line: "Cash: 1800   Levels done: 4 / 30".
class CashAndProgress : public engine::BehaviourOf<CashAndProgress> {
public:
    static constexpr std::string_view kTypeName = "CashAndProgress";
    engine::Ref<engine::Text> text;
    void update() override;

    static std::string line(std::int32_t cash, std::int32_t levelsDone);

private:
    std::pair<std::int32_t, std::int32_t> written_{}; // the cash and levels done the text says
};

// Marks on the level buttons: a tick on a completed level, a padlock on a
// locked one, the accent colour on the next one to play, and the level's
// best time under its number (written once: no time changes in the menu).
class LevelButtonMarks : public engine::BehaviourOf<LevelButtonMarks> {
public:
    static constexpr std::string_view kTypeName = "LevelButtonMarks";
    std::vector<engine::Ref<engine::GameObject>> buttons; // entry N - 1 is level N
    std::vector<levels::ParTimes> pars;                   // entry N - 1 is level N's medals
    void start() override;
    void update() override;
};

// The menu's medal count: 3 for a level's gold, 2 for silver, 1 for bronze,
// from the best times kept: "Medals: 12 / 90". Written once: no best time
// changes in the menu.
class MedalsTotal : public engine::BehaviourOf<MedalsTotal> {
public:
    static constexpr std::string_view kTypeName = "MedalsTotal";
    std::vector<levels::ParTimes> pars; // entry N - 1 is level N's
    engine::Ref<engine::Text> text;
    void start() override;

    static std::string line(int points, int levelCount);
};

// The medal the best time of level `level` (1..) holds.
levels::Medal bestMedal(const engine::PrefStore& store, int level, const levels::ParTimes& par);
// A medal's colour; none has none (alpha 0).
engine::Vec4 medalColour(levels::Medal medal);

// The level's title from its file, for the first seconds of the level.
class LevelTitleCard : public engine::BehaviourOf<LevelTitleCard> {
public:
    static constexpr std::string_view kTypeName = "LevelTitleCard";
    static constexpr float kSeconds = 2.0f;
    std::vector<std::string> titles; // entry N - 1 is level N's
    engine::Ref<engine::Text> text;
    void start() override;
    void update() override;

private:
    float shown_ = 0.0f;
};

// The complete panel's summary: the level, the time the drive took (the
// drive's clock) and what the level earned; under it how the time stands
// against the level's best as it was when the level began. Until the clock
// stops or the text shows it sleeps (disabled; either enables it again).
class LevelSummary : public engine::BehaviourOf<LevelSummary> {
public:
    static constexpr std::string_view kTypeName = "LevelSummary";
    std::vector<std::string> vehicleNames;   // entry k - 1 is vehicle k's
    std::vector<levels::ParTimes> pars;      // entry N - 1 is level N's medals
    engine::Ref<gameplay::DriveClock> clock; // set before it starts
    engine::Ref<engine::Text> text;          // set before it starts
    engine::Ref<engine::Text> best;
    void start() override;
    void update() override;

    // "Level 3 - 0:42.7", then what was earned.
    static std::string summary(int level, float seconds, std::int32_t cashEarned, bool levelOpened,
                               std::string_view vehicleUnlocked);
    // "New best!" (a first completion), "New best! 1.25 s faster", or "Best: 0:40.2",
    // after the medal this drive earned ("Gold medal! New best!").
    static std::string bestLine(std::int32_t milliseconds, std::optional<std::int32_t> bestBefore,
                                levels::Medal medal = levels::Medal::None);

private:
    std::int32_t cashAtStart_ = 0;
    std::int32_t completedAtStart_ = 0;
    // The level being driven: "Next level" moves the session's current level
    // on while this panel is still up, and the panel speaks of the level done.
    int level_ = 0;
    std::optional<std::int32_t> bestAtStart_;
    std::array<bool, 5> vehiclesAtStart_{}; // "buy1".."buy5" were 1 when the level began
    struct Written {
        std::int32_t milliseconds;
        std::int32_t cash;
        bool opened;
        int vehicle;
        bool stopped;
        bool operator==(const Written&) const = default;
    };
    std::optional<Written> written_; // what the texts say
};

} // namespace scenes
