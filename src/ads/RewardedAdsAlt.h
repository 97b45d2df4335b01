#pragma once
// The secondary network's rewarded placement: loads it, shows it, and pays
// through the reward dispatcher once per video watched to the end.
// `rewardedAdReady` says that a load was requested since the last show; after
// a video that was not watched to the end it stays down until a chain loads.
#include "ads/SecondaryPlacement.h"
#include "engine/SessionInstance.h"

#include <string>
#include <string_view>

namespace ads {

class RewardedAdsAlt : public SecondaryPlacement<RewardedAdsAlt> {
public:
    static constexpr std::string_view kTypeName = "RewardedAdsAlt";
    static void describe(engine::TypeBuilder<RewardedAdsAlt>& type);

    static constexpr SecondaryTexts kTexts{
        .showing = "",
        .loaded = "Ad Loaded: ",
        .loadFailed = "Error loading Ad Unit {}: {} - {}",
    };

    // The wrapper created last.
    static const engine::SessionInstance<RewardedAdsAlt> instance;

    RewardedAdsAlt() : SecondaryPlacement("Rewarded_Android") {}

    bool rewardedAdReady = false;
    bool& readyFlag() { return rewardedAdReady; }

    // Pays only for its own placement watched to the end.
    void OnAltAdsShowComplete(const std::string& placementId, adnet::SecondaryShowCompletion state);

private:
    void GiveReward();

    std::string _iOSAdUnitId = "Rewarded_iOS"; // kept for the scene; the Android placement is always used
};

} // namespace ads
