/*
 * Refuses an autoplay request that the saved progress does not allow, before the game starts.
 * checkAutoplayChoices reads the store, compares the first level and the vehicle with what is
 * unlocked, and throws BadCommandLine saying what is open instead. The helpers derive the open
 * range and the words for that message.
 */
#include "app/AutoplayChoices.h"

#include "app/CommandLine.h"
#include "core/Levels.h"
#include "core/PrefKeys.h"
#include "engine/PrefStore.h"

#include <fmt/format.h>
#include <algorithm>
#include <string>

namespace app {
namespace {

// The highest level the menu opens: level k is open once k - 1 levels are completed.
int lastOpenLevel(const engine::PrefStore& store) {
    // Clamping before adding 1 keeps the result within 0 to kLevelCount and the sum from
    // overflowing: a stored 5 opens level 6, and -1 or less opens none.
    return std::clamp(store.readInt(core::keys::LevelCompleted), -1, core::kLevelCount - 1) + 1;
}

std::string unlockedVehicles(const engine::PrefStore& store) {
    std::string list = "1";
    for (int k = 2; k <= core::kVehicleCount; ++k)
        if (store.readInt(core::keys::buy(k)) == 1) list += fmt::format(", {}", k);
    return list;
}

// The fallback of 1 covers a vehicle without a milestone entry.
int milestoneOf(int vehicle) {
    for (const core::VehicleMilestone& m : core::kVehicleMilestones)
        if (m.vehicle == vehicle) return m.level;
    return 1;
}

} // namespace

// The last level is not compared: runAutoplay moves on only after completing a level, so the later
// ones are earned on the way.
void checkAutoplayChoices(const engine::PrefStore& store, const AutoplayOptions& options) {
    const int open = lastOpenLevel(store);
    if (options.firstLevel > open) {
        const std::string opened = open == 0   ? std::string("no level is open")
                                   : open == 1 ? std::string("only level 1 is open")
                                               : fmt::format("levels 1 to {} are open", open);
        throw BadCommandLine(fmt::format("--levels {}-{}: level {} is locked ({} with LevelCompleted {} in the store)",
                                         options.firstLevel, options.lastLevel, options.firstLevel, opened,
                                         store.readInt(core::keys::LevelCompleted)));
    }
    if (options.vehicle && *options.vehicle != 1 && store.readInt(core::keys::buy(*options.vehicle)) != 1)
        throw BadCommandLine(fmt::format("--vehicle {}: vehicle {} is locked until level {} is reached (unlocked: {})",
                                         *options.vehicle, *options.vehicle, milestoneOf(*options.vehicle),
                                         unlockedVehicles(store)));
}

} // namespace app
