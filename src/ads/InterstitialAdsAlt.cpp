/*
 * Registers the interstitial wrapper's own scene fields after the shared ones from
 * describePlacement; loading and showing run in the SecondaryPlacement base.
 */
#include "ads/InterstitialAdsAlt.h"

namespace ads {

const engine::SessionInstance<InterstitialAdsAlt> InterstitialAdsAlt::instance;

void InterstitialAdsAlt::describe(engine::TypeBuilder<InterstitialAdsAlt>& type) {
    describePlacement(type);
    type.field("_iOsAdUnitId", &InterstitialAdsAlt::_iOsAdUnitId)
        .field("altinterstitialReady", &InterstitialAdsAlt::altinterstitialReady);
}

} // namespace ads
