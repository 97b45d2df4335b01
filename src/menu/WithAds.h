#pragma once
// The ad manager lives for the whole run and claims its instance on its first
// frame; a run without one (a test, a scene booted alone) shows no ads.
#include "ads/AdsManager.h"

namespace menu {

template <class Call>
void withAds(engine::Runtime& runtime, Call&& call) {
    if (ads::AdsManager* manager = ads::AdsManager::instance(runtime).get()) call(*manager);
}

} // namespace menu
