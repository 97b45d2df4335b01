/*
 * Looks up the ad manager and the secondary network for the SecondaryPlacement template, whose
 * header therefore needs neither AdsManager.h nor AdNetworks.h.
 */
#include "ads/SecondaryPlacement.h"

#include "adnet/AdNetworks.h"
#include "ads/AdsManager.h"

namespace ads {

void hideAdCover(engine::Runtime& runtime) {
    if (AdsManager* manager = AdsManager::instance(runtime).get()) engine::setActive(manager->adLoadingScreen, false);
}

adnet::SecondaryNetwork* secondaryNetwork(engine::Runtime& runtime) {
    auto* networks = runtime.system<adnet::AdNetworks>();
    return networks ? &networks->secondary() : nullptr;
}

} // namespace ads
