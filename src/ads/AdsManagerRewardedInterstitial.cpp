// The primary rewarded interstitial: it pays through the reward dispatcher
// only while `isRewarded` is raised (a four-format chain raised it) and
// otherwise credits 100 "Cash" itself. Same life cycle as the rewarded ad:
// cover, show one second later, next request after a close or a failure.
#include "ads/AdsManager.h"

#include "adnet/PrimaryNetwork.h"
#include "core/Cash.h"
#include "core/Payouts.h"
#include "core/RewardSink.h"
#include "engine/Runtime.h"

#include <fmt/format.h>
#include <cstdint>

namespace ads {

namespace {
// Taken from the shared payout constants, so changing the amount there changes what
// GiveRewardInterstitial credits.
constexpr std::int32_t kRewardedInterstitialCash = core::payouts::kRewardedInterstitial;
} // namespace

void AdsManager::LoadRewardedInterstitialAd() {
    // Emptying the slot first means that a show still waiting out its second finds no ad and takes
    // the not-ready path in ShowRewardedInterstitialCall.
    if (rewardedInterstitialAd) DestroyRewardedInterstitialAd();
    logInfo("Loading rewarded interstitial ad.");
    adnet::PrimaryNetwork* network = primary();
    if (!network) return;
    network->loadRewardedInterstitial(
        idRewardInterstitial, adnet::AdRequest{},
        bound([](AdsManager& m, const std::shared_ptr<adnet::RewardedInterstitialAd>& ad,
                 const std::optional<adnet::AdError>& failure) {
            // On failure nothing is stored and no new load is started from here; the next
            // ShowRewardedInterstitialAd that finds no ad ready asks again.
            if (failure) {
                m.logError("Rewarded interstitial ad failed to load an ad with error : " + failure->toString());
                return;
            }
            if (!ad) {
                m.logError("Unexpected error: Rewarded interstitial load event fired with null ad and null error.");
                return;
            }
            m.logInfo("Rewarded interstitial ad loaded with response : " + ad->responseInfo().toString());
            // The ad is held before its handlers are attached, and both happen before anything can
            // show it from the slot. The close and failure handlers are what keep the load cycle
            // going.
            m.rewardedInterstitialAd = ad;
            m.RegisterRewardedInterstitialEventHandlers(*ad);
        }));
}

void AdsManager::ShowRewardedInterstitialAd() {
    if (primaryRewardedInterstitialReady()) {
        cover(true);
        invoke(&AdsManager::ShowRewardedInterstitialCall, 1.0f);
        return;
    }
    // Not ready means no reward and no delayed show: the new load is for a later call, and the
    // cover is lowered in case it was already up.
    logError("Rewarded interstitial ad is not ready yet.");
    LoadRewardedInterstitialAd();
    cover(false);
}

void AdsManager::ShowRewardedInterstitialCall() {
    // The slot may have been emptied between the call and this delayed half. No ad event would
    // follow to lower the cover, so it is done here.
    if (!rewardedInterstitialAd) {
        cover(false);
        logError("Rewarded interstitial ad is not ready yet.");
        return;
    }
    rewardedInterstitialAd->show(bound([](AdsManager& m, const adnet::Reward& reward) {
        m.logInfo(fmt::format("Rewarded interstitial ad rewarded : {}", reward.amount));
        core::RewardSink* dispatcher = core::rewardSink(m.runtime());
        // Exactly one of two payouts is made per callback. With a dispatcher and rewardOwed true,
        // the dispatcher pays and the flag is lowered, so the same debt is not paid again by a
        // later ad. With the flag false, or with no dispatcher at all, the cash credit is made
        // instead.
        if (dispatcher && dispatcher->rewardOwed()) {
            dispatcher->RewardGranted();
            dispatcher->setRewardOwed(false);
        } else {
            m.GiveRewardInterstitial();
        }
        m.logInfo("Give Rewarded interstitial Reward");
    }));
}

// Credits the store directly and touches neither the dispatcher nor the owed flag.
void AdsManager::GiveRewardInterstitial() { core::addCash(runtime().store(), kRewardedInterstitialCash); }

// An empty slot is left alone. The ad is destroyed while the pointer is still held, then released.
void AdsManager::DestroyRewardedInterstitialAd() {
    if (!rewardedInterstitialAd) return;
    logInfo("Destroying rewarded interstitial ad.");
    rewardedInterstitialAd->destroy();
    rewardedInterstitialAd.reset();
}

void AdsManager::RegisterRewardedInterstitialEventHandlers(adnet::RewardedInterstitialAd& ad) {
    adnet::FullScreenEvents& events = ad.events;
    events.paid = bound([](AdsManager& m, const adnet::AdValue& v) {
        m.logInfo(fmt::format("Rewarded interstitial ad paid {0} {1}.", v.micros, v.currency));
        m.cover(false);
    });
    events.impressionRecorded =
        bound([](AdsManager& m) { m.logInfo("Rewarded interstitial ad recorded an impression."); });
    events.clicked = bound([](AdsManager& m) { m.logInfo("Rewarded interstitial ad was clicked."); });
    events.fullScreenContentOpened = bound([](AdsManager& m) {
        m.logInfo("Rewarded interstitial ad full screen content opened.");
        m.cover(false);
    });
    // Closing pays nothing; the reward callback passed to show() has sole charge of that. An owed
    // reward therefore stays owed when the ad is closed without being earned.
    events.fullScreenContentClosed = bound([](AdsManager& m) {
        m.logInfo("Rewarded interstitial ad full screen content closed.");
        m.cover(false);
        m.LoadRewardedInterstitialAd();
    });
    // Failing to open leaves rewardOwed as it was and moves straight on to the next load.
    events.fullScreenContentFailed = bound([](AdsManager& m, const adnet::AdError& e) {
        m.logError("Rewarded interstitial ad failed to open full screen content with error : " + e.toString());
        m.cover(false);
        m.LoadRewardedInterstitialAd();
    });
}

} // namespace ads
