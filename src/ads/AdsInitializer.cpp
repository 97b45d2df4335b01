/*
 * Starts the secondary network when the component awakes and, in the same call, asks both wrappers
 * for their first ad. The network answers later through two callbacks that only write a log line.
 * With no ad networks installed the initialisation is skipped, yet the wrappers are still asked to
 * load.
 */
#include "ads/AdsInitializer.h"

#include "adnet/AdNetworks.h"
#include "ads/InterstitialAdsAlt.h"
#include "ads/RewardedAdsAlt.h"
#include "engine/Runtime.h"

#include <fmt/format.h>

namespace ads {

void AdsInitializer::describe(engine::TypeBuilder<AdsInitializer>& type) {
    type.op("InitializeAds", &AdsInitializer::InitializeAds)
        .op("OnInitializationComplete", &AdsInitializer::OnInitializationComplete)
        .field("_androidGameId", &AdsInitializer::_androidGameId)
        .field("_iOSGameId", &AdsInitializer::_iOSGameId)
        .field("_testMode", &AdsInitializer::_testMode)
        .field("_gameId", &AdsInitializer::_gameId);
}

void AdsInitializer::awake() { InitializeAds(); }

void AdsInitializer::InitializeAds() {
    _gameId = _androidGameId;
    if (auto* networks = runtime().system<adnet::AdNetworks>()) {
        // The callbacks may run after this component is gone, so they capture a Ref and test it
        // instead of using `this`.
        const engine::Ref<AdsInitializer> self(this);
        networks->secondary().initialize(_gameId, _testMode,
                                         {[self] {
                                              if (self) self->OnInitializationComplete();
                                          },
                                          [self](adnet::SecondaryError error, const std::string& message) {
                                              if (self) self->OnInitializationFailed(error, message);
                                          }});
    }
    // Loads may go out before the initialisation completes; the network
    // reports one that cannot be served as a load failure.
    if (InterstitialAdsAlt* interstitial = InterstitialAdsAlt::instance(runtime()).get()) interstitial->LoadAd();
    // Either wrapper may be absent; then only its own load is left out.
    if (RewardedAdsAlt* rewarded = RewardedAdsAlt::instance(runtime()).get()) rewarded->LoadAd();
}

void AdsInitializer::OnInitializationComplete() { runtime().log().info("Secondary network initialization complete."); }

// With InitializeFailed and "Initialization failed." the line ends in "INITIALIZE_FAILED -
// Initialization failed."
void AdsInitializer::OnInitializationFailed(adnet::SecondaryError error, const std::string& message) {
    runtime().log().info(fmt::format("Secondary network initialization failed: {} - {}", adnet::name(error), message));
}

} // namespace ads
