// The primary rewarded ad: it always pays, through the reward dispatcher,
// when the network reports the reward earned. It shows behind the cover one
// second after the call, logs every event, and a close or a failure to open
// requests the next ad.
#include "ads/AdsManager.h"

#include "adnet/PrimaryNetwork.h"
#include "core/RewardSink.h"
#include "engine/Runtime.h"

#include <fmt/format.h>

namespace ads {

void AdsManager::RequestRewardedAd() {
    // The held ad is destroyed before the new load goes out, so the slot is empty until a load
    // succeeds. A delayed showRewardedAd that runs in that gap finds nothing to show.
    if (rewardedAd) DestroyRewardedAd();
    logInfo("Loading rewarded ad.");
    adnet::PrimaryNetwork* network = primary();
    if (!network) return;
    network->loadRewarded(
        idReward, adnet::AdRequest{},
        bound([](AdsManager& m, const std::shared_ptr<adnet::RewardedAd>& ad,
                 const std::optional<adnet::AdError>& failure) {
            // A failed load stores nothing and schedules no retry; ShowRewardAd requests again
            // when it finds no ad ready.
            if (failure) {
                m.logError("Rewarded ad failed to load an ad with error : " + failure->toString());
                return;
            }
            if (!ad) {
                m.logError("Unexpected error: Rewarded load event fired with null ad and null error.");
                return;
            }
            m.logInfo("Rewarded ad loaded with response : " + ad->responseInfo().toString());
            m.rewardedAd = ad;
            // Every loaded ad needs its own registration, because the handlers sit on the ad
            // object. Without them its close would not request the next ad and the cycle would
            // stop.
            m.RegisterRewaredEventHandlers(*ad);
        }));
}

void AdsManager::ShowRewardAd() {
    if (primaryRewardedReady()) {
        cover(true);
        invoke(&AdsManager::showRewardedAd, 1.0f);
        return;
    }
    // This call shows nothing and pays nothing. The request serves a later call, since a finished
    // load only fills the slot.
    logError("Rewarded ad is not ready yet.");
    RequestRewardedAd();
    cover(false);
}

void AdsManager::showRewardedAd() {
    // A request during the wait destroyed the ad: nothing can come on screen.
    if (!rewardedAd) {
        cover(false);
        logError("Rewarded ad is not ready yet.");
        return;
    }
    logInfo("Showing rewarded ad.");
    // Payment hangs on this callback alone: the close handler pays nothing, so an ad closed before
    // the reward was earned only leads to the next request.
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

// Does nothing on an empty slot. destroy() has to precede the reset, which gives up the pointer it
// is called through.
void AdsManager::DestroyRewardedAd() {
    if (!rewardedAd) return;
    logInfo("Destroying rewarded ad.");
    rewardedAd->destroy();
    rewardedAd.reset();
}

void AdsManager::RegisterRewaredEventHandlers(adnet::RewardedAd& ad) {
    adnet::FullScreenEvents& events = ad.events;
    events.paid = bound([](AdsManager& m, const adnet::AdValue& v) {
        m.logInfo(fmt::format("Rewarded ad paid {0} {1}.", v.micros, v.currency));
        m.cover(false);
    });
    events.impressionRecorded = bound([](AdsManager& m) { m.logInfo("Rewarded ad recorded an impression."); });
    events.clicked = bound([](AdsManager& m) { m.logInfo("Rewarded ad was clicked."); });
    events.fullScreenContentOpened = bound([](AdsManager& m) {
        m.logInfo("Rewarded ad full screen content opened.");
        m.cover(false);
    });
    events.fullScreenContentClosed = bound([](AdsManager& m) {
        m.logInfo("Rewarded ad full screen content closed.");
        m.cover(false);
        // The ad just closed may still be in the slot; the request destroys it before loading its
        // successor.
        m.RequestRewardedAd();
    });
    // An ad that fails to open may never report that it opened, so the cover is lowered here as
    // well. No reward is paid.
    events.fullScreenContentFailed = bound([](AdsManager& m, const adnet::AdError& e) {
        m.logError("Rewarded ad failed to open full screen content with error : " + e.toString());
        m.cover(false);
        m.RequestRewardedAd();
    });
}

} // namespace ads
