#pragma once
// The secondary network's interstitial placement: loads it, shows it, and
// reloads at once after every show or failure. `altinterstitialReady` says
// that a load was requested since the last show, not that an ad has loaded:
// a failed load requests again, so the flag stays up.
#include "ads/SecondaryPlacement.h"
#include "engine/SessionInstance.h"

#include <string>
#include <string_view>

namespace ads {

class InterstitialAdsAlt : public SecondaryPlacement<InterstitialAdsAlt> {
public:
    static constexpr std::string_view kTypeName = "InterstitialAdsAlt";
    static void describe(engine::TypeBuilder<InterstitialAdsAlt>& type);

    static constexpr SecondaryTexts kTexts{
        .showing = "Showing Ad: ",
        .loaded = "",
        .loadFailed = "Error loading Ad Unit: {} - {} - {}",
    };

    // The wrapper created last.
    static const engine::SessionInstance<InterstitialAdsAlt> instance;

    InterstitialAdsAlt() : SecondaryPlacement("Interstitial_Android") {}

    bool altinterstitialReady = false;
    bool& readyFlag() { return altinterstitialReady; }

private:
    std::string _iOsAdUnitId = "Interstitial_iOS"; // kept for the scene; the Android placement is always used
};

} // namespace ads
