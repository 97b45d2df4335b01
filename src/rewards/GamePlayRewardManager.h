#pragma once
// The gameplay scene's rewards: its buttons record what the player asked for
// and start a rewarded chain; when an ad pays out, the next frame grants it.
#include "core/Payouts.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/SessionInstance.h"
#include "engine/Ui.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rewards {

class RewardManager;

class GamePlayRewardManager : public engine::BehaviourOf<GamePlayRewardManager> {
public:
    static constexpr std::string_view kTypeName = "GamePlayRewardManager";
    static void describe(engine::TypeBuilder<GamePlayRewardManager>& type);

    std::vector<engine::Ref<engine::GameObject>> playerSkins;
    std::vector<engine::Material> playerSkinMatrial;
    engine::Ref<engine::GameObject> rewardPannel;
    engine::Ref<engine::GameObject> clamRewardPannel;
    engine::Ref<engine::GameObject> doubleRewardBtn;
    std::int32_t doubleRewardedCash = core::payouts::kGamePlayDouble;
    engine::Ref<engine::GameObject> rewardClaimDoublePannel;
    engine::Ref<engine::Text> rewardClamDoubleText;
    std::string rewardedDoubleRewardText;
    engine::Ref<engine::Text> rewardClamText;
    std::string rewardedPlayerSkinText;
    std::string rewardedCoinsText;
    float extraTimeRewarded = 60.0f; // nothing reads it: the gameplay scene has no clock
    std::string rewardedExtraTimeText;

    static const engine::SessionInstance<GamePlayRewardManager> instance;

    void awake() override;
    void start() override;
    void update() override;

    void RewardBtn(int rewardCounter);
    void RewardForCoinsAndTimeBtn(int rewardCounter);
    void RewardForSkipLevelBtn(int rewardCounter);
    void GiftBtn();
    void ClosePannel();

private:
    void RewardGranted();
    void applySkin(std::size_t index);
    void playClick();
    void playGranted();

    // The session's slot of the reward dispatcher, looked at every frame;
    // kept by the runtime for the whole session, so it outlives this one.
    engine::Ref<RewardManager>* dispatcher_ = nullptr;
};

// On a gift in the level: the vehicle driving into it opens the reward offer, once.
class giftscript : public engine::BehaviourOf<giftscript> {
public:
    static constexpr std::string_view kTypeName = "giftscript";
    void onTriggerEnter(engine::GameObject& other) override;
};

} // namespace rewards
