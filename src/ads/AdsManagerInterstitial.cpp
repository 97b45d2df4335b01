// The primary interstitial: one held at a time, shown behind the cover one
// second after the call, destroyed and requested again after every showing.
// Its close pays out a pending reward when a rewarded chain fell back to it.
#include "ads/AdsManager.h"

#include "adnet/PrimaryNetwork.h"
#include "core/RewardSink.h"
#include "engine/Runtime.h"

#include <fmt/format.h>

namespace ads {

void AdsManager::RequestInterstitial() {
    if (interstitial) DestroyAd();
    logInfo("Loading interstitial ad.");
    adnet::PrimaryNetwork* network = primary();
    if (!network) return;
    // Two loads may be out at once; the one that completes last is held.
    network->loadInterstitial(
        idInterstitial, adnet::AdRequest{},
        bound([](AdsManager& m, const std::shared_ptr<adnet::InterstitialAd>& ad,
                 const std::optional<adnet::AdError>& failure) {
            if (failure) {
                m.logError("Interstitial ad failed to load an ad with error : " + failure->toString());
                return;
            }
            if (!ad) {
                m.logError("Unexpected error: Interstitial load event fired with null ad and null error.");
                return;
            }
            m.logInfo("Interstitial ad loaded with response : " + ad->responseInfo().toString());
            m.interstitial = ad;
            m.RegisterEventHandlers(*ad);
        }));
}

void AdsManager::ShowInterstitialAd() {
    if (primaryInterstitialReady()) {
        logInfo("Showing interstitial ad.");
        invoke(&AdsManager::showInterstitial, 1.0f);
        cover(true);
        return;
    }
    cover(false);
    logError("Interstitial ad is not ready yet.");
}

void AdsManager::showInterstitial() {
    // Only a request empties the slot during the wait; no ad then comes on
    // screen, so the cover must not stay up.
    if (!interstitial) {
        cover(false);
        logError("Interstitial ad is not ready yet.");
        return;
    }
    interstitial->show();
    cover(false);
}

void AdsManager::DestroyAd() {
    if (!interstitial) return;
    logInfo("Destroying interstitial ad.");
    interstitial->destroy();
    interstitial.reset();
}

void AdsManager::LogResponseInfo() {
    if (interstitial) logInfo(interstitial->responseInfo().toString());
}

void AdsManager::RegisterEventHandlers(adnet::InterstitialAd& ad) {
    adnet::FullScreenEvents& events = ad.events;
    events.paid = bound([](AdsManager& m, const adnet::AdValue& v) {
        m.logInfo(fmt::format("Interstitial ad paid {0} {1}.", v.micros, v.currency));
    });
    events.impressionRecorded = bound([](AdsManager& m) { m.logInfo("Interstitial ad recorded an impression."); });
    events.clicked = bound([](AdsManager& m) { m.logInfo("Interstitial ad was clicked."); });
    events.fullScreenContentOpened = bound([](AdsManager& m) {
        m.logInfo("Interstitial ad full screen content opened.");
        m.cover(false);
    });
    events.fullScreenContentClosed = bound([](AdsManager& m) {
        m.logInfo("Interstitial ad full screen content closed.");
        // Without a live dispatcher there is nothing to pay; the cover and the
        // next request are what the rest of the game relies on.
        if (core::RewardSink* dispatcher = core::rewardSink(m.runtime()); dispatcher && dispatcher->rewardOwed()) {
            dispatcher->RewardGranted();
            dispatcher->setRewardOwed(false);
        }
        m.cover(false);
        m.RequestInterstitial();
    });
    // A failure neither pays nor lowers a raised isRewarded.
    events.fullScreenContentFailed = bound([](AdsManager& m, const adnet::AdError& e) {
        m.logError("Interstitial ad failed to open full screen content with error : " + e.toString());
        m.cover(false);
        m.RequestInterstitial();
    });
}

} // namespace ads
