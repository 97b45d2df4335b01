// The ten fallback chains. Each tests its formats in the order its name gives,
// runs the action of the first one that is ready and stops; when none is, it
// runs its last resort, a request that a later call may find ready. Exactly
// one action or the last resort per call. The chains keep no state; the only
// state they leave is a raised `isRewarded` on the reward dispatcher.
#include "ads/AdsManager.h"

#include "ads/InterstitialAdsAlt.h"
#include "ads/RewardedAdsAlt.h"
#include "core/RewardSink.h"

namespace ads {

// Readiness: a primary format asks the network only once an ad is held; a
// secondary one reads the wrapper's flag, raised by requests, not by loads.

bool AdsManager::primaryInterstitialReady() const { return interstitial.ready(); }
bool AdsManager::primaryRewardedReady() const { return rewardedAd.ready(); }
bool AdsManager::primaryRewardedInterstitialReady() const { return rewardedInterstitialAd.ready(); }

bool AdsManager::secondaryInterstitialReady() const {
    const InterstitialAdsAlt* wrapper = InterstitialAdsAlt::instance(runtime()).get();
    return wrapper && wrapper->altinterstitialReady;
}

bool AdsManager::secondaryRewardedReady() const {
    const RewardedAdsAlt* wrapper = RewardedAdsAlt::instance(runtime()).get();
    return wrapper && wrapper->rewardedAdReady;
}

// A format that does not pay by itself, shown for a reward button: raising
// isRewarded first makes its payout event (reward or close) pay this time.
void AdsManager::showAsReward(void (AdsManager::*show)()) {
    if (core::RewardSink* dispatcher = core::rewardSink(runtime())) dispatcher->setRewardOwed(true);
    (this->*show)();
}

// The paused game's shows: delayed calls stand still at time scale 0, so
// these go to the network at once, without cover or delay.
void AdsManager::showInterstitialAtOnce() {
    interstitial->show();
    interstitialOut_ = true;
}
void AdsManager::showAltInterstitialAtOnce() { InterstitialAdsAlt::instance(runtime())->ShowAd(); }

void AdsManager::loadAltInterstitial() {
    if (InterstitialAdsAlt* wrapper = InterstitialAdsAlt::instance(runtime()).get()) wrapper->LoadAd();
}

void AdsManager::loadAltRewarded() {
    if (RewardedAdsAlt* wrapper = RewardedAdsAlt::instance(runtime()).get()) wrapper->LoadAd();
}

// Interstitial chains.

void AdsManager::InterstitialAdmob_AltInterstitial() {
    if (primaryInterstitialReady()) return ShowInterstitialAd();
    if (secondaryInterstitialReady()) return AltInterstitial();
    RequestInterstitial();
}

void AdsManager::AltInterstitial_InterstitialAdmob() {
    if (secondaryInterstitialReady()) return AltInterstitial();
    if (primaryInterstitialReady()) return ShowInterstitialAd();
    loadAltInterstitial();
}

void AdsManager::ForPaused_InterstitialAdmob_AltInterstitial() {
    if (primaryInterstitialReady()) return showInterstitialAtOnce();
    if (secondaryInterstitialReady()) return showAltInterstitialAtOnce();
    RequestInterstitial();
}

void AdsManager::ForPaused_AltInterstitial_InterstitialAdmob() {
    if (secondaryInterstitialReady()) return showAltInterstitialAtOnce();
    if (primaryInterstitialReady()) return showInterstitialAtOnce();
    loadAltInterstitial();
}

// The rewarded interstitial here pays by itself (100 "Cash") unless a
// four-format chain left isRewarded raised.
void AdsManager::Complete_RewardedInter_InterstitialAdmob_AltInterstitial() {
    if (primaryRewardedInterstitialReady()) return ShowRewardedInterstitialAd();
    if (primaryInterstitialReady()) return ShowInterstitialAd();
    if (secondaryInterstitialReady()) return AltInterstitial();
    LoadRewardedInterstitialAd();
}

// Rewarded chains: the two formats that always pay.

void AdsManager::RewardedAdmob_altRewarded() {
    if (primaryRewardedReady()) return ShowRewardAd();
    if (secondaryRewardedReady()) return RewardedAlt();
    RequestRewardedAd();
}

void AdsManager::AltRewarded_RewardedAdmob() {
    if (secondaryRewardedReady()) return RewardedAlt();
    if (primaryRewardedReady()) return ShowRewardAd();
    loadAltRewarded();
}

// Four-format chains: they may fall back to formats that pay only with isRewarded raised.

void AdsManager::Rewarded4Methods_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial_AltRewarded() {
    if (primaryRewardedReady()) return ShowRewardAd();
    if (primaryRewardedInterstitialReady()) return showAsReward(&AdsManager::ShowRewardedInterstitialAd);
    if (primaryInterstitialReady()) return showAsReward(&AdsManager::ShowInterstitialAd);
    if (secondaryRewardedReady()) return RewardedAlt();
    RequestRewardedAd();
}

void AdsManager::Rewarded4Methods_RewardedInterAdmob_RewardedAdmob_AdmobInterstitial_AltRewarded() {
    if (primaryRewardedInterstitialReady()) return showAsReward(&AdsManager::ShowRewardedInterstitialAd);
    if (primaryRewardedReady()) return ShowRewardAd();
    if (primaryInterstitialReady()) return showAsReward(&AdsManager::ShowInterstitialAd);
    if (secondaryRewardedReady()) return RewardedAlt();
    LoadRewardedInterstitialAd();
}

void AdsManager::Rewarded4Methods_AltRewarded_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial() {
    if (secondaryRewardedReady()) return RewardedAlt();
    if (primaryRewardedReady()) return ShowRewardAd();
    if (primaryRewardedInterstitialReady()) return showAsReward(&AdsManager::ShowRewardedInterstitialAd);
    if (primaryInterstitialReady()) return showAsReward(&AdsManager::ShowInterstitialAd);
    loadAltRewarded();
}

} // namespace ads
