#pragma once
// The reward dispatcher of a scene: where a reward button leaves its request,
// where a non-rewarded full-screen ad learns that it is to pay this time
// (`isRewarded`), and where a payout becomes the arrival flag of the active
// scene, which that scene's reward manager grants on its next frame. It
// grants nothing itself. Each of "Menu" and "GamePlay" holds one; it does not
// survive a scene load, so a payout pending at a change is lost.
#include "core/RewardSink.h"
#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/SessionInstance.h"

#include <cstdint>
#include <string_view>

namespace rewards {

class RewardManager : public engine::BehaviourOf<RewardManager>, public core::RewardSink {
public:
    static constexpr std::string_view kTypeName = "RewardManager";
    static void describe(engine::TypeBuilder<RewardManager>& type);

    // The dispatcher created last; empty once its scene has ended.
    static const engine::SessionInstance<RewardManager> instance;

    bool isRewardedFreePannel = false;       // the menu's counter-reward panel is open
    std::int32_t rewardBtnCount = 0;         // menu counter button (1..5) that asked
    std::int32_t rewardBtnCountGamePlay = 0; // gameplay reward (1..5) that was asked for
    bool skinPurchased = false;              // a flag material is to be applied and announced
    bool isFlagbtn = false;                  // the pending menu reward is a flag material
    bool menuRewardCheck = false;            // a payout arrived while "Menu" was active
    bool gamePlayRewardCheck = false;        // a payout arrived while "GamePlay" was active
    // The next rewarded-interstitial reward or interstitial close pays out.
    bool isRewarded = false;
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClip clickSound;
    engine::AudioClip rewardGrantedSound;

    void awake() override;

    // Raises the arrival flag of the active scene. Single booleans: payouts
    // that arrive before the scene's reward manager runs merge into one grant.
    void RewardGranted() override;
    bool rewardOwed() const override { return isRewarded; }
    void setRewardOwed(bool owed) override { isRewarded = owed; }

private:
    // First values of the reward counters and flag keys; present keys keep theirs.
    void SetPrefStore();
};

} // namespace rewards
