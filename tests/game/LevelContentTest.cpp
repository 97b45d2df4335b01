// The shipped levels as a player meets them: gifts where the reward offer
// can open without a bend or a gate coming at once, a difficulty that the
// autopilot's drive shows rising from a first level that already asks for a
// steer to the last, and more and more levels that ask for the brake.
#include "app/LevelDifficulty.h"
#include "content/GameContent.h"
#include "core/CrossSceneState.h"
#include "core/Levels.h"
#include "levels/GiftPlacement.h"
#include "levels/LevelFile.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kAssets = DRIVE_ASSET_DIR;

levels::LevelData shipped(int n) {
    return levels::readLevelFile(kAssets / "levels" / fmt::format("level{:02}.json", n),
                                 content::largestOf(content::readVehicles(kAssets / "vehicles.json")));
}

TEST(LevelContent, GiftsStandOnAStraightWithNoGateJustAhead) {
    int gifts = 0;
    for (int n = 1; n <= core::kLevelCount; ++n) {
        const levels::LevelData level = shipped(n);
        gifts += static_cast<int>(level.gifts.size());
        for (const std::string& problem : levels::giftProblems(level))
            ADD_FAILURE() << "level " << n << ": " << problem;
    }
    EXPECT_GE(gifts, 4);
}

TEST(LevelContent, AGiftInABendOrBeforeAGateIsFound) {
    levels::LevelData level;
    level.path = {{0, 0}, {0, 40}, {20, 60}, {20, 120}};
    level.gifts = {{{0, 0.75f, 30}, 0}}; // 10 m before a 45 degree bend
    EXPECT_EQ(levels::giftProblems(level).size(), 1u);
    level.gifts = {{{20, 0.75f, 70}, 0}}; // on the straight after it
    EXPECT_TRUE(levels::giftProblems(level).empty());
    level.barriers = {{{22, 0.5f, 85}, {1, 1, 1}, 0, "barriers[0]"}}; // a gate post 15 m on
    ASSERT_EQ(levels::giftProblems(level).size(), 1u);
    EXPECT_NE(levels::giftProblems(level)[0].find("barriers[0]"), std::string::npos);
    level.barriers[0].field = "walls[0] segment 3"; // the road's own walls are no gate
    EXPECT_TRUE(levels::giftProblems(level).empty());
    level.gifts = {{{20, 0.75f, 110}, 0}}; // too near the end for the offer to be read
    EXPECT_EQ(levels::giftProblems(level).size(), 1u);
}

TEST(LevelContent, DifficultyRisesFromAFirstLevelThatNeedsASteer) {
    std::vector<app::LevelDifficulty> all;
    for (int n = 1; n <= core::kLevelCount; ++n) all.push_back(app::measureLevel(kAssets, n, 1));
    for (const app::LevelDifficulty& m : all) EXPECT_TRUE(m.finished) << "level " << m.level;
    EXPECT_GT(all.front().peakSteer, 0.03f) << "the first level asks for a steer";
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_GE(all[i].score, all[i - 1].score - 0.02f)
            << "level " << all[i].level << " is easier than level " << all[i - 1].level;
    EXPECT_GT(all.back().score, 3.0f * all.front().score);
}

// The levels that ask for the brake (docs/levels.md): there the autopilot's
// line driven at full throttle, never lifting or braking, crashes with every
// vehicle, and the autopilot, which finishes, presses the brake in the run-up
// to that place. In every other level at least one vehicle makes it flat out.
constexpr std::array kNeedTheBrake{6, 10, 11, 13, 14, 16, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};

TEST(LevelContent, TheLevelsThatNeedTheBrakeCrashAtFullThrottleAndTheAutopilotBrakes) {
    for (int n = 1; n <= core::kLevelCount; ++n) {
        const bool needsBrake = std::find(kNeedTheBrake.begin(), kNeedTheBrake.end(), n) != kNeedTheBrake.end();
        int flatOut = 0;
        for (int vehicle = 1; vehicle <= core::kVehicleCount; ++vehicle) {
            const app::FullThrottleRun full = app::driveFullThrottle(kAssets, n, vehicle);
            flatOut += full.finished ? 1 : 0;
            if (!needsBrake) continue;
            const std::string who = fmt::format("level {}, vehicle {}", n, vehicle);
            EXPECT_TRUE(full.crashed) << who << ": the full-throttle line did not crash";
            const app::LevelDifficulty autopilot = app::measureLevel(kAssets, n, vehicle);
            EXPECT_TRUE(autopilot.finished) << who;
            EXPECT_TRUE(app::brakeBeforeCrash(autopilot, full))
                << who << ": the autopilot did not brake before " << full.along << " m, where full throttle crashed";
        }
        if (!needsBrake) {
            EXPECT_GT(flatOut, 0) << "level " << n << " needs the brake with every vehicle";
        }
    }
}

// The par times in the level files are level_difficulty's, from the
// autopilot's drive as the levels stand: a level changed without running
// `level_difficulty --write-medals` again fails here.
TEST(LevelContent, MedalsAreTheToolsFromTheAutopilotsDrive) {
    for (int n = 1; n <= core::kLevelCount; ++n) {
        const app::LevelDifficulty m = app::measureLevel(kAssets, n, 1);
        const levels::ParTimes wanted = app::parTimesFor(m.seconds);
        const levels::ParTimes kept = shipped(n).medals;
        EXPECT_NEAR(kept.gold, wanted.gold, 0.051) << "level " << n;
        EXPECT_NEAR(kept.silver, wanted.silver, 0.051) << "level " << n;
        EXPECT_NEAR(kept.bronze, wanted.bronze, 0.051) << "level " << n;
        EXPECT_LT(kept.gold, m.seconds) << "level " << n << ": gold asks for better than the autopilot";
    }
}

} // namespace
