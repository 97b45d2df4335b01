// The primary rewarded interstitial: it pays through the reward dispatcher
// only while `isRewarded` is raised (a four-format chain raised it) and
// otherwise credits 100 "Cash" itself. Same life cycle as the rewarded ad:
// cover, show one second later, next request after a close or a failure.
#include "ads/AdsManager.h"

#include "core/Cash.h"
#include "core/Payouts.h"
#include "engine/Runtime.h"

#include <fmt/format.h>

namespace ads {

void AdsManager::LoadRewardedInterstitialAd() {
    if (rewardedInterstitialAd) DestroyRewardedInterstitialAd();
    requestInto(&AdsManager::rewardedInterstitialAd, [](AdsManager& m, adnet::RewardedInterstitialAd& ad) {
        m.RegisterRewardedInterstitialEventHandlers(ad);
    });
}

void AdsManager::ShowRewardedInterstitialAd() {
    if (primaryRewardedInterstitialReady()) {
        cover(true);
        invoke(&AdsManager::ShowRewardedInterstitialCall, kCoverSeconds);
        return;
    }
    logError(rewardedInterstitialAd.texts().notReady);
    LoadRewardedInterstitialAd();
    cover(false);
}

void AdsManager::ShowRewardedInterstitialCall() {
    if (!rewardedInterstitialAd) return notShown(rewardedInterstitialAd.texts());
    rewardedInterstitialAd->show(bound([](AdsManager& m, const adnet::Reward& reward) {
        m.logInfo(fmt::format("Rewarded interstitial ad rewarded : {}", reward.amount));
        if (!m.payOwedReward()) m.GiveRewardInterstitial();
        m.logInfo("Give Rewarded interstitial Reward");
    }));
}

void AdsManager::GiveRewardInterstitial() { core::addCash(runtime().store(), core::payouts::kRewardedInterstitial); }

void AdsManager::DestroyRewardedInterstitialAd() { destroyHeld(rewardedInterstitialAd); }

void AdsManager::RegisterRewardedInterstitialEventHandlers(adnet::RewardedInterstitialAd& ad) {
    constexpr auto coverOff = [](AdsManager& m) { m.cover(false); };
    constexpr auto next = [](AdsManager& m) {
        m.cover(false);
        m.LoadRewardedInterstitialAd();
    };
    attachEvents(ad, rewardedInterstitialAd.texts(),
                 {.paid = coverOff, .opened = coverOff, .closed = next, .failed = next});
}

} // namespace ads
