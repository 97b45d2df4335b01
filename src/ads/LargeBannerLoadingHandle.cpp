/*
 * Passes a scene-bound operation on to the session's AdsManager, which does the hiding; without a
 * manager the call does nothing.
 */
#include "ads/LargeBannerLoadingHandle.h"

#include "ads/AdsManager.h"

namespace ads {

void LargeBannerLoadingHandle::describe(engine::TypeBuilder<LargeBannerLoadingHandle>& type) {
    type.op("HideLoadingBG", &LargeBannerLoadingHandle::HideLoadingBG);
}

void LargeBannerLoadingHandle::HideLoadingBG() {
    if (AdsManager* manager = AdsManager::instance(runtime()).get()) manager->HideLargeAdmobBannerWithLoading();
}

} // namespace ads
