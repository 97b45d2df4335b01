/*
 * Keeps the secondary interstitial in a loop: a request raises the ready flag, a show lowers it,
 * and the end of the show or a failure takes the loading cover down and requests again. Waking
 * only picks the placement and the network, so the first LoadAd has to come from outside. The
 * network reports back through listeners built for each request.
 */
#include "ads/InterstitialAdsAlt.h"

#include "adnet/AdNetworks.h"
#include "ads/AdsManager.h"
#include "ads/SecondaryListeners.h"
#include "engine/Runtime.h"

#include <fmt/format.h>

namespace ads {

engine::Ref<InterstitialAdsAlt> InterstitialAdsAlt::instance;

namespace {
// Works on the manager's loading screen directly and does nothing when no manager exists.
void hideCover() {
    if (AdsManager* manager = AdsManager::instance.get()) engine::setActive(manager->adLoadingScreen, false);
}
} // namespace

void InterstitialAdsAlt::describe(engine::TypeBuilder<InterstitialAdsAlt>& type) {
    type.op("LoadAd", &InterstitialAdsAlt::LoadAd)
        .op("ShowAd", &InterstitialAdsAlt::ShowAd)
        .field("_androidAdUnitId", &InterstitialAdsAlt::_androidAdUnitId)
        .field("_iOsAdUnitId", &InterstitialAdsAlt::_iOsAdUnitId)
        .field("altinterstitialReady", &InterstitialAdsAlt::altinterstitialReady);
}

// Must run before LoadAd or ShowAd, which use the placement and network set here. The placement is
// copied, so a later change to _androidAdUnitId has no effect on it.
void InterstitialAdsAlt::awake() {
    if (auto* networks = runtime().system<adnet::AdNetworks>()) network_ = &networks->secondary();
    _adUnitId = _androidAdUnitId;
    instance = this;
}

void InterstitialAdsAlt::LoadAd() {
    runtime().log().info("Loading Ad: " + _adUnitId);
    if (network_) network_->load(_adUnitId, loadListenerFor(*this));
    // Raised by the request itself, before any callback.
    altinterstitialReady = true;
}

void InterstitialAdsAlt::ShowAd() {
    runtime().log().info("Showing Ad: " + _adUnitId);
    if (network_) network_->show(_adUnitId, showListenerFor(*this));
    altinterstitialReady = false;
}

// Nothing to record: the flag was already raised by the request.
void InterstitialAdsAlt::OnAltAdsAdLoaded(const std::string&) {}

// The cover is lowered because a load can fail while it is up for a pending show.
void InterstitialAdsAlt::OnAltAdsFailedToLoad(const std::string& placementId, adnet::SecondaryError error,
                                              const std::string& message) {
    runtime().log().info(fmt::format("Error loading Ad Unit: {} - {} - {}", placementId, adnet::name(error), message));
    hideCover();
    LoadAd();
}

// The failed show has already spent the flag; the reload raises it again.
void InterstitialAdsAlt::OnAltAdsShowFailure(const std::string& placementId, adnet::SecondaryError error,
                                             const std::string& message) {
    runtime().log().info(fmt::format("Error showing Ad Unit {}: {} - {}", placementId, adnet::name(error), message));
    hideCover();
    LoadAd();
}

void InterstitialAdsAlt::OnAltAdsShowStart(const std::string&) {}
void InterstitialAdsAlt::OnAltAdsShowClick(const std::string&) {}

void InterstitialAdsAlt::OnAltAdsShowComplete(const std::string&, adnet::SecondaryShowCompletion) {
    // Skipped or watched to the end, it is over either way.
    hideCover();
    LoadAd();
}

} // namespace ads
