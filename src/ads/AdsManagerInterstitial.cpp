// The primary interstitial: one held at a time, shown behind the cover one
// second after the call, destroyed and requested again after every showing.
// Its close pays out a pending reward when a rewarded chain fell back to it.
#include "ads/AdsManager.h"

#include "engine/Runtime.h"

namespace ads {

void AdsManager::RequestInterstitial() {
    if (interstitial) DestroyAd();
    requestInto(&AdsManager::interstitial,
                [](AdsManager& m, adnet::InterstitialAd& ad) { m.RegisterEventHandlers(ad); });
}

void AdsManager::ShowInterstitialAd() {
    if (primaryInterstitialReady()) {
        logInfo(interstitial.texts().showing);
        invoke(&AdsManager::showInterstitial, kCoverSeconds);
        cover(true);
        return;
    }
    notShown(interstitial.texts());
}

void AdsManager::showInterstitial() {
    // Only a request empties the slot during the wait.
    if (!interstitial) return notShown(interstitial.texts());
    interstitial->show();
    interstitialOut_ = true;
    cover(false);
}

bool AdsManager::screenCovered() const {
    const engine::GameObject* screen = adLoadingScreen.get();
    return interstitialOut_ || (screen && screen->activeSelf());
}

void AdsManager::DestroyAd() { destroyHeld(interstitial); }

void AdsManager::LogResponseInfo() {
    if (interstitial) logInfo(interstitial->responseInfo().toString());
}

void AdsManager::RegisterEventHandlers(adnet::InterstitialAd& ad) {
    attachEvents(ad, interstitial.texts(),
                 {.opened = [](AdsManager& m) { m.cover(false); },
                  .closed =
                      [](AdsManager& m) {
                          // Without a live dispatcher there is nothing to pay; the cover and
                          // the next request are what the rest of the game relies on.
                          m.payOwedReward();
                          m.interstitialOut_ = false;
                          m.cover(false);
                          m.RequestInterstitial();
                      },
                  // A failure neither pays nor lowers a raised isRewarded.
                  .failed =
                      [](AdsManager& m) {
                          m.interstitialOut_ = false;
                          m.cover(false);
                          m.RequestInterstitial();
                      }});
}

} // namespace ads
