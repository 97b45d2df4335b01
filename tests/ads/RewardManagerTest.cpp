// The reward dispatcher: the first values of the reward keys, and a payout
// turned into the arrival flag of the scene active at that moment.
#include "AdsWorld.h"

namespace ads::test {
namespace {

TEST_F(AdsTest, TheDispatcherWritesOnlyTheRewardKeysThatAreAbsent) {
    rt.store().writeInt("FlagsBtn0", 0);
    rt.store().writeInt("rewardcount3", 7);
    startInMenu(1);
    const std::vector<std::pair<std::string, std::int32_t>> expected{
        {"Flags", 0},        {"FlagsBtn0", 0},    {"rewardcount1", 0}, {"rewardcount2", 0},
        {"rewardcount3", 7}, {"rewardcount4", 0}, {"rewardcount5", 0},
    };
    EXPECT_EQ(rt.store().entries(), expected);
}

TEST_F(AdsTest, AFreshStoreGetsEveryRewardDefault) {
    startInMenu(1);
    EXPECT_EQ(rt.store().readInt("FlagsBtn0"), 1);
    EXPECT_EQ(rt.store().entries().size(), 7u);
}

TEST_F(AdsTest, APayoutRaisesOnlyTheActiveScenesFlagAndMergesWithTheNext) {
    startInMenu(1);
    dispatcher().RewardGranted();
    dispatcher().RewardGranted();
    EXPECT_TRUE(dispatcher().menuRewardCheck);
    EXPECT_FALSE(dispatcher().gamePlayRewardCheck);

    loadScene(kGamePlay);
    EXPECT_FALSE(dispatcher().menuRewardCheck); // a new dispatcher: the pending payout is lost
    dispatcher().RewardGranted();
    EXPECT_TRUE(dispatcher().gamePlayRewardCheck);
    EXPECT_FALSE(dispatcher().menuRewardCheck);
}

TEST(RewardDispatcher, InAnySceneButMenuAndGamePlayAPayoutIsOnlyLogged) {
    // "menu" differs from "Menu" in letter case only.
    for (const char* sceneName : {"menu", "Loading"}) {
        engine::Runtime rt({{0, sceneName, [](engine::Runtime& r) { scenes::buildRewardDispatcher(r); }}});
        std::vector<std::string> lines;
        rt.log().addSink([&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
        rt.boot(0);
        rewards::RewardManager::instance(rt)->RewardGranted();
        EXPECT_FALSE(rewards::RewardManager::instance(rt)->menuRewardCheck) << sceneName;
        EXPECT_FALSE(rewards::RewardManager::instance(rt)->gamePlayRewardCheck) << sceneName;
        EXPECT_EQ(lines, std::vector<std::string>{"If You have Extra Scene Then Use this For Scnen Reward"});
    }
}

} // namespace
} // namespace ads::test
