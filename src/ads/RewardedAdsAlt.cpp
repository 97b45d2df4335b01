/*
 * Loads and shows the secondary rewarded placement and pays for completed videos. LoadAd raises
 * the ready flag and ShowAd lowers it; a failure or a completed video leads back to LoadAd, while
 * an abandoned video does not. Events arrive through listeners made for each request, and the
 * loading cover comes down at each outcome that ends a show. Waking requests no ad, so the first
 * load must be asked for from outside.
 */
#include "ads/RewardedAdsAlt.h"

#include "adnet/AdNetworks.h"
#include "ads/AdsManager.h"
#include "ads/SecondaryListeners.h"
#include "core/RewardSink.h"
#include "engine/Runtime.h"

#include <fmt/format.h>

namespace ads {

engine::Ref<RewardedAdsAlt> RewardedAdsAlt::instance;

namespace {
// Without a manager there is no cover to lower, and the call does nothing.
void hideCover() {
    if (AdsManager* manager = AdsManager::instance.get()) engine::setActive(manager->adLoadingScreen, false);
}
} // namespace

void RewardedAdsAlt::describe(engine::TypeBuilder<RewardedAdsAlt>& type) {
    type.op("LoadAd", &RewardedAdsAlt::LoadAd)
        .op("ShowAd", &RewardedAdsAlt::ShowAd)
        .field("_androidAdUnitId", &RewardedAdsAlt::_androidAdUnitId)
        .field("_iOSAdUnitId", &RewardedAdsAlt::_iOSAdUnitId)
        .field("rewardedAdReady", &RewardedAdsAlt::rewardedAdReady);
}

// Sets the placement that requests and the completion test both use, so it must run before either.
void RewardedAdsAlt::awake() {
    if (auto* networks = runtime().system<adnet::AdNetworks>()) network_ = &networks->secondary();
    _adUnitId = _androidAdUnitId;
    instance = this;
}

void RewardedAdsAlt::LoadAd() {
    runtime().log().info("Loading Ad: " + _adUnitId);
    if (network_) network_->load(_adUnitId, loadListenerFor(*this));
    // Raised by the request itself, before any callback.
    rewardedAdReady = true;
}

void RewardedAdsAlt::ShowAd() {
    if (network_) network_->show(_adUnitId, showListenerFor(*this));
    rewardedAdReady = false;
}

void RewardedAdsAlt::OnAltAdsAdLoaded(const std::string& placementId) {
    runtime().log().info("Ad Loaded: " + placementId);
}

// No reward is at stake here; the cover is dropped in case a show was waiting behind it.
void RewardedAdsAlt::OnAltAdsFailedToLoad(const std::string& placementId, adnet::SecondaryError error,
                                          const std::string& message) {
    runtime().log().info(fmt::format("Error loading Ad Unit {}: {} - {}", placementId, adnet::name(error), message));
    hideCover();
    LoadAd();
}

// Pays nothing, then loads again, which brings back the flag that the show lowered.
void RewardedAdsAlt::OnAltAdsShowFailure(const std::string& placementId, adnet::SecondaryError error,
                                         const std::string& message) {
    runtime().log().info(fmt::format("Error showing Ad Unit {}: {} - {}", placementId, adnet::name(error), message));
    hideCover();
    LoadAd();
}

void RewardedAdsAlt::OnAltAdsShowStart(const std::string&) {}
void RewardedAdsAlt::OnAltAdsShowClick(const std::string&) {}

void RewardedAdsAlt::OnAltAdsShowComplete(const std::string& placementId, adnet::SecondaryShowCompletion state) {
    // Both conditions must hold: this wrapper's placement and a Completed state. Then the reward
    // is paid, the cover drops and the reload takes the flag from false to true. Any other
    // combination only drops the cover.
    if (placementId == _adUnitId && state == adnet::SecondaryShowCompletion::Completed) {
        runtime().log().info("Secondary network rewarded ad completed.");
        GiveReward();
        hideCover();
        LoadAd();
        return;
    }
    // Not watched to the end: no reward and no reload, so the flag stays down
    // until a chain loads again. No ad is on screen any more: drop the cover.
    hideCover();
}

// Pays whether or not the dispatcher has a reward marked as owed; with no dispatcher nothing is
// paid.
void RewardedAdsAlt::GiveReward() {
    if (core::RewardSink* dispatcher = core::rewardSink(runtime())) dispatcher->RewardGranted();
}

} // namespace ads
