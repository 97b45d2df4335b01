// The primary rewarded ad: it always pays, through the reward dispatcher,
// when the network reports the reward earned. It shows behind the cover one
// second after the call, logs every event, and a close or a failure to open
// requests the next ad.
#include "ads/AdsManager.h"

#include "core/RewardSink.h"
#include "engine/Runtime.h"

#include <fmt/format.h>

namespace ads {

void AdsManager::RequestRewardedAd() {
    if (rewardedAd) DestroyRewardedAd();
    requestInto(&AdsManager::rewardedAd,
                [](AdsManager& m, adnet::RewardedAd& ad) { m.RegisterRewaredEventHandlers(ad); });
}

void AdsManager::ShowRewardAd() {
    if (primaryRewardedReady()) {
        cover(true);
        invoke(&AdsManager::showRewardedAd, kCoverSeconds);
        return;
    }
    logError(rewardedAd.texts().notReady);
    RequestRewardedAd();
    cover(false);
}

void AdsManager::showRewardedAd() {
    // A request during the wait destroyed the ad: nothing can come on screen.
    if (!rewardedAd) return notShown(rewardedAd.texts());
    logInfo(rewardedAd.texts().showing);
    rewardedAd->show(bound([](AdsManager& m, const adnet::Reward& reward) {
        m.logInfo(fmt::format("Rewarded ad granted a reward: {0} {1}", reward.amount, reward.type));
        m.GiveReward();
        m.logInfo("GiveReward");
    }));
}

// Pays without looking at rewardOwed, unlike the rewarded interstitial's callback. With no
// dispatcher the reward is dropped.
void AdsManager::GiveReward() {
    if (core::RewardSink* dispatcher = core::rewardSink(runtime())) dispatcher->RewardGranted();
}

void AdsManager::DestroyRewardedAd() { destroyHeld(rewardedAd); }

void AdsManager::RegisterRewaredEventHandlers(adnet::RewardedAd& ad) {
    constexpr auto coverOff = [](AdsManager& m) { m.cover(false); };
    constexpr auto next = [](AdsManager& m) {
        m.cover(false);
        m.RequestRewardedAd();
    };
    attachEvents(ad, rewardedAd.texts(), {.paid = coverOff, .opened = coverOff, .closed = next, .failed = next});
}

} // namespace ads
