#include "ads/RewardedAdsAlt.h"

#include "core/RewardSink.h"

namespace ads {

const engine::SessionInstance<RewardedAdsAlt> RewardedAdsAlt::instance;

void RewardedAdsAlt::describe(engine::TypeBuilder<RewardedAdsAlt>& type) {
    describePlacement(type);
    type.field("_iOSAdUnitId", &RewardedAdsAlt::_iOSAdUnitId)
        .field("rewardedAdReady", &RewardedAdsAlt::rewardedAdReady);
}

void RewardedAdsAlt::OnAltAdsShowComplete(const std::string& placementId, adnet::SecondaryShowCompletion state) {
    if (placementId == adUnitId() && state == adnet::SecondaryShowCompletion::Completed) {
        log("Secondary network rewarded ad completed.");
        GiveReward();
        hideAdCover(runtime());
        LoadAd();
        return;
    }
    // Not watched to the end: no reward and no reload, so the flag stays down
    // until a chain loads again. No ad is on screen any more: drop the cover.
    hideAdCover(runtime());
}

// Pays whether or not the dispatcher has a reward marked as owed; with no dispatcher nothing is
// paid.
void RewardedAdsAlt::GiveReward() {
    if (core::RewardSink* dispatcher = core::rewardSink(runtime())) dispatcher->RewardGranted();
}

} // namespace ads
