#pragma once
// The secondary network's interstitial placement: loads it, shows it, and
// reloads at once after every show or failure. `altinterstitialReady` says
// that a load was requested since the last show, not that an ad has loaded:
// a failed load requests again, so the flag stays up.
#include "adnet/SecondaryNetwork.h"
#include "engine/Behaviour.h"

#include <string>
#include <string_view>

namespace ads {

class InterstitialAdsAlt : public engine::BehaviourOf<InterstitialAdsAlt> {
public:
    static constexpr std::string_view kTypeName = "InterstitialAdsAlt";
    static void describe(engine::TypeBuilder<InterstitialAdsAlt>& type);

    // The wrapper created last.
    static engine::Ref<InterstitialAdsAlt> instance;

    bool altinterstitialReady = false;

    void awake() override;

    void LoadAd();
    // Does not look at the flag: the caller has tested it.
    void ShowAd();

    // The load and show listener of its own requests.
    void OnAltAdsAdLoaded(const std::string& placementId);
    void OnAltAdsFailedToLoad(const std::string& placementId, adnet::SecondaryError error, const std::string& message);
    void OnAltAdsShowFailure(const std::string& placementId, adnet::SecondaryError error, const std::string& message);
    void OnAltAdsShowStart(const std::string& placementId);
    void OnAltAdsShowClick(const std::string& placementId);
    void OnAltAdsShowComplete(const std::string& placementId, adnet::SecondaryShowCompletion state);

private:
    std::string _androidAdUnitId = "Interstitial_Android";
    std::string _iOsAdUnitId = "Interstitial_iOS"; // kept for the scene; the Android placement is always used
    std::string _adUnitId;

    adnet::SecondaryNetwork* network_ = nullptr; // an engine system's; outlives every behaviour
};

} // namespace ads
