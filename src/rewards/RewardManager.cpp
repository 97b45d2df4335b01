/*
 * Holds the request and arrival flags that the menu and gameplay reward managers poll. On awake it
 * enters itself in the core reward sink slot and in its own session instance, then fills in
 * missing store defaults. RewardGranted turns a payout into the flag of the active scene; the
 * reward manager there acts on the flag and lowers it.
 */
#include "rewards/RewardManager.h"

#include "core/PrefKeys.h"
#include "core/SceneIndex.h"
#include "engine/Runtime.h"

#include <string>
#include <utility>

namespace rewards {

namespace keys = core::keys;

const engine::SessionInstance<RewardManager> RewardManager::instance;

void RewardManager::describe(engine::TypeBuilder<RewardManager>& type) {
    type.op("RewardGranted", &RewardManager::RewardGranted)
        .field("isRewardedFreePannel", &RewardManager::isRewardedFreePannel)
        .field("rewardBtnCount", &RewardManager::rewardBtnCount)
        .field("rewardBtnCountGamePlay", &RewardManager::rewardBtnCountGamePlay)
        .field("skinPurchased", &RewardManager::skinPurchased)
        .field("isFlagbtn", &RewardManager::isFlagbtn)
        .field("menuRewardCheck", &RewardManager::menuRewardCheck)
        .field("gamePlayRewardCheck", &RewardManager::gamePlayRewardCheck)
        .field("isRewarded", &RewardManager::isRewarded);
}

void RewardManager::awake() {
    core::rewardSinkSlot(runtime()).set(*this, *this);
    // No test for an existing one: the newest scene's dispatcher takes the role.
    instance(runtime()) = this;
    SetPrefStore();
}

void RewardManager::SetPrefStore() {
    // Flag 0 is the default choice, so its button key starts at 1, unlocked; the five counters
    // start at 0.
    const std::pair<std::string, std::int32_t> defaults[] = {
        {keys::rewardCount(1), 0}, {keys::rewardCount(2), 0},     {keys::rewardCount(3), 0}, {keys::rewardCount(4), 0},
        {keys::rewardCount(5), 0}, {std::string(keys::Flags), 0}, {keys::flagsBtn(0), 1},
    };
    engine::PrefStore& store = runtime().store();
    for (const auto& [key, value] : defaults)
        if (!store.contains(key)) store.writeInt(key, value);
}

void RewardManager::RewardGranted() {
    // The scene is read when the payout arrives, not when the ad was requested.
    const std::string& scene = runtime().activeSceneName();
    if (scene == core::kMenuName) {
        menuRewardCheck = true;
        return;
    }
    if (scene == core::kGamePlayName) {
        gamePlayRewardCheck = true;
        return;
    }
    // In any other scene no flag is raised, so the payout leaves only this log line.
    runtime().log().info("If You have Extra Scene Then Use this For Scnen Reward");
}

} // namespace rewards
