// The ad manager's two show operations for the secondary network: the cover
// goes up now and the wrapper's ad is shown one second of game time later.
// Neither half tests the wrapper's flag again.
#include "ads/AdsManager.h"

#include "ads/InterstitialAdsAlt.h"
#include "ads/RewardedAdsAlt.h"

namespace ads {

void AdsManager::AltInterstitial() {
    invoke(&AdsManager::AltInterstitialHandle, kCoverSeconds);
    cover(true);
}

void AdsManager::AltInterstitialHandle() {
    if (InterstitialAdsAlt* wrapper = InterstitialAdsAlt::instance(runtime()).get())
        wrapper->ShowAd();
    else
        cover(false); // no wrapper, no ad: the cover must not stay up
}

void AdsManager::RewardedAlt() {
    invoke(&AdsManager::RewardedAltHandle, kCoverSeconds);
    cover(true);
}

void AdsManager::RewardedAltHandle() {
    if (RewardedAdsAlt* wrapper = RewardedAdsAlt::instance(runtime()).get())
        wrapper->ShowAd();
    else
        cover(false);
}

} // namespace ads
