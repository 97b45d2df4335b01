#pragma once
// The menu's reward manager: five counter rewards paying currency at their
// targets, flag materials for the menu's display object, and a plain currency
// reward for any other payout. Buttons record the request in the reward
// dispatcher and ask for an ad; the grant comes on the first frame after the
// dispatcher reports a payout in "Menu". Every grant opens the claim panel.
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

class MenuRewardManager : public engine::BehaviourOf<MenuRewardManager> {
public:
    static constexpr std::string_view kTypeName = "MenuRewardManager";
    static void describe(engine::TypeBuilder<MenuRewardManager>& type);

    static const engine::SessionInstance<MenuRewardManager> instance;

    // Scene references and configuration.
    std::vector<engine::Material> flags;                           // index = flag number
    std::vector<engine::Ref<engine::GameObject>> rewardedFalgBtns; // unlock button of flag i, active while locked
    engine::Ref<engine::GameObject> playerSkin;                    // shows the chosen flag
    engine::Ref<engine::GameObject> rewardedPannel;                // the counter-reward panel
    engine::Ref<engine::Text> rewardcountText1, rewardcountText2, rewardcountText3, rewardcountText4, rewardcountText5;
    std::int32_t totalRewardBtn1 = 0, totalRewardBtn2 = 0, totalRewardBtn3 = 0, totalRewardBtn4 = 0,
                 totalRewardBtn5 = 0;
    engine::Ref<engine::GameObject> rewardClaimPannel;
    engine::Ref<engine::Text> rewardClamText;
    std::string textRewarded1, textRewarded2, textRewarded3, textRewarded4, textRewarded5;
    std::string skinRewardedText;
    std::string simpleRewardedText;

    void awake() override;
    void start() override;  // closes the panels, shows the counters and the stored flag
    void update() override; // the grant step

    void UpdateText();
    void RewardBtn(int rewardCounter);
    void RewardedMatrials(int mat);
    void Purchasedmat(int mat);
    void IsPurchased();
    void OpenRewardPannel();
    void ClossRewardPannel();
    void CloseClaimRewardedPannel();

private:
    void countReward(RewardManager& dispatcher);
    void applyFlag(int index);
    void refreshFlagButtons();
    bool flagExists(int index) const; // writes an error line when not
    void claim(const std::string& message);
    void playClick() const;
    void playGranted() const;

    std::int32_t rewardedMat = 0; // the flag asked for last
};

} // namespace rewards
