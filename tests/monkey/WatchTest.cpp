// The checks random play relies on, each shown to catch the fault it names
// (injected into a real game session), and the shrinker on a known answer.
#include "Play.h"
#include "Shrink.h"
#include "ads/AdsManager.h"
#include "core/CrossSceneState.h"
#include "engine/Runtime.h"
#include "menu/MainMenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

using monkey::Play;

// `inject` runs once against a session that is already in play. `rule` is compared as an exact
// string with the id of the violation then kept, so renaming a rule means changing it here too.
struct Fault {
    const char* name;
    std::function<void(engine::Runtime&)> inject;
    const char* rule; // nullptr: no rule may break
};

void store(engine::Runtime& rt, const char* key, int value) { rt.store().writeInt(key, value); }

ads::AdsManager& adsManager(engine::Runtime& rt) { return *ads::AdsManager::instance(rt).get(); }

class WatchCatches : public testing::TestWithParam<Fault> {};

// The opening lines are the baseline the store faults are measured from: with Cash at 500, writing
// 400 is a fall and 800 a rise of 300 with no payout behind it. Likewise buy2 must be 1 before a 0
// can clear it.
TEST_P(WatchCatches, TheFaultItNames) {
    const Fault& fault = GetParam();
    Play play(DRIVE_ASSET_DIR);
    for (const char* line : {"store Cash 500", "store buy2 1", "start 1", "wait 1"})
        ASSERT_TRUE(play.step(line)) << line;
    fault.inject(play.runtime());
    // Longer than the 3 s of kCoverLimitSeconds, so that a cover left up has time to break its
    // rule.
    play.step("wait 4");
    if (!fault.rule) {
        EXPECT_FALSE(play.violation()) << play.violation()->message;
    } else {
        ASSERT_TRUE(play.violation());
        EXPECT_EQ(play.violation()->rule, fault.rule) << play.violation()->message;
    }
}

const Fault kFaults[] = {
    {"CashGoesDown", [](engine::Runtime& rt) { store(rt, "Cash", 400); }, "Cash"},
    {"LevelCompletedJumps", [](engine::Runtime& rt) { store(rt, "LevelCompleted", 2); }, "LevelCompleted"},
    {"LevelCompletedFalls", [](engine::Runtime& rt) { store(rt, "LevelCompleted", -1); }, "LevelCompleted"},
    {"RateUsOutOfRange", [](engine::Runtime& rt) { store(rt, "RateUs", 7); }, "RateUs"},
    {"BuyKeyCleared", [](engine::Runtime& rt) { store(rt, "buy2", 0); }, "buy"},
    {"TwoVehiclesSelected",
     [](engine::Runtime& rt) {
         store(rt, "car1", 1);
         store(rt, "car2", 1);
     },
     "car"},
    {"GamePlayEnteredWithoutALevel",
     [](engine::Runtime& rt) {
         core::crossScene(rt).CurrentLevel = 0;
         rt.loadScene(2);
     },
     "CurrentLevel"},
    {"CoverLeftUp", [](engine::Runtime& rt) { engine::setActive(adsManager(rt).adLoadingScreen, true); }, "cover"},
    // A show due one second later is pending, and stays pending while the game is paused.
    {"CoverUpForAPausedDelayedShow",
     [](engine::Runtime& rt) {
         rt.setTimeScale(0.0f);
         adsManager(rt).ShowRewardAd();
         EXPECT_TRUE(adsManager(rt).adLoadingScreen->activeSelf());
     },
     nullptr},
    {"GrantWithoutPayout", [](engine::Runtime& rt) { store(rt, "Cash", 800); }, "grant"},
    {"LogFromAnotherThread", [](engine::Runtime& rt) { std::thread([&] { rt.log().info("elsewhere"); }).join(); },
     "thread"},
};

// The names become test name suffixes, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Faults, WatchCatches, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& p) { return std::string(p.param.name); });

// Other ads' events each second keep the three-second rule quiet; a cover up
// for longer than any ad flow takes still breaks the bound.
TEST(WatchCatchesCover, LeftUpWhileOtherAdsKeepLoading) {
    Play play(DRIVE_ASSET_DIR);
    for (const char* line : {"start 1", "wait 1"}) ASSERT_TRUE(play.step(line)) << line;
    engine::setActive(adsManager(play.runtime()).adLoadingScreen, true);
    for (int second = 0; second < 16 && !play.violation(); ++second) {
        play.step("call AdsManager.RequestLargeBanner");
        play.step("wait 1");
    }
    ASSERT_TRUE(play.violation());
    EXPECT_EQ(play.violation()->rule, "cover-bound") << play.violation()->message;
}

TEST(Shrink, KeepsOnlyTheLinesTheFailureNeedsInTheirOrder) {
    // The second "a" stands after the only "b" and cannot help the failure, so the first "a" is
    // the one to survive.
    const monkey::Lines lines{"start", "wait 1", "a", "frames 2", "b", "wait 3", "a", "c"};
    // Fails when "start" comes first and an "a" is followed later by a "b".
    const auto fails = [](const monkey::Lines& l) {
        // The emptiness test comes first because front() on an empty list is undefined.
        if (l.empty() || l.front() != "start") return false;
        bool sawA = false;
        for (const std::string& s : l) {
            if (s == "a") sawA = true;
            if (s == "b" && sawA) return true;
        }
        return false;
    };
    const monkey::ShrinkResult result = monkey::shrink(lines, fails, 1000);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.lines, (monkey::Lines{"start", "a", "b"}));
}

} // namespace
