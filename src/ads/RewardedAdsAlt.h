#pragma once
// The secondary network's rewarded placement: loads it, shows it, and pays
// through the reward dispatcher once per video watched to the end.
// `rewardedAdReady` says that a load was requested since the last show; after
// a video that was not watched to the end it stays down until a chain loads.
#include "adnet/SecondaryNetwork.h"
#include "engine/Behaviour.h"

#include <string>
#include <string_view>

namespace ads {

class RewardedAdsAlt : public engine::BehaviourOf<RewardedAdsAlt> {
public:
    static constexpr std::string_view kTypeName = "RewardedAdsAlt";
    static void describe(engine::TypeBuilder<RewardedAdsAlt>& type);

    // The wrapper created last.
    static engine::Ref<RewardedAdsAlt> instance;

    bool rewardedAdReady = false;

    void awake() override;

    void LoadAd();
    // Does not look at the flag: the caller has tested it.
    void ShowAd();

    // The load and show listener of its own requests.
    void OnAltAdsAdLoaded(const std::string& placementId);
    void OnAltAdsFailedToLoad(const std::string& placementId, adnet::SecondaryError error, const std::string& message);
    void OnAltAdsShowFailure(const std::string& placementId, adnet::SecondaryError error, const std::string& message);
    void OnAltAdsShowStart(const std::string& placementId);
    void OnAltAdsShowClick(const std::string& placementId);
    void OnAltAdsShowComplete(const std::string& placementId, adnet::SecondaryShowCompletion state);

private:
    void GiveReward();

    std::string _androidAdUnitId = "Rewarded_Android";
    std::string _iOSAdUnitId = "Rewarded_iOS"; // kept for the scene; the Android placement is always used
    std::string _adUnitId;

    adnet::SecondaryNetwork* network_ = nullptr; // an engine system's; outlives every behaviour
};

} // namespace ads
