// The app-open ad: loaded at set-up, shown on each return to the foreground
// while it is loaded and younger than TIMEOUT on the device's local clock, and
// requested again after every showing. No cover, no delay.
#include "ads/AdsManager.h"

#include "engine/Runtime.h"

#include <string>

namespace ads {

void AdsManager::LoadAppOpenAd() {
    if (appOpenAd) DestroyAppOpenAd();
    requestInto(&AdsManager::appOpenAd, [](AdsManager& m, adnet::AppOpenAd& ad) {
        // Local time: moving the device's clock moves the expiry.
        m._expireTime = m.runtime().device().localNow() + m.TIMEOUT;
        m.RegisterEventHandlers(ad);
        m.statusIndicator(true);
    });
}

void AdsManager::ShowAppOpenAd() {
    // Exactly at _expireTime the ad is already too old.
    const bool eligible = appOpenAd.ready() && runtime().device().localNow() < _expireTime;
    if (eligible) {
        logInfo(appOpenAd.texts().showing);
        appOpenAd->show();
    } else {
        // An expired ad stays held and nothing asks for a fresh one.
        logError(appOpenAd.texts().notReady);
    }
    statusIndicator(false);
}

void AdsManager::DestroyAppOpenAd() {
    destroyHeld(appOpenAd);
    statusIndicator(false);
}

void AdsManager::LogResponseInfoAppOpen() {
    if (appOpenAd) logInfo(appOpenAd->responseInfo().toString());
}

void AdsManager::OnAppStateChanged(adnet::AppState state) {
    logInfo("App State changed to : " + std::string(adnet::appStateName(state)));
    if (state == adnet::AppState::Foreground) ShowAppOpenAd();
}

void AdsManager::RegisterEventHandlers(adnet::AppOpenAd& ad) {
    constexpr auto next = [](AdsManager& m) { m.LoadAppOpenAd(); };
    attachEvents(ad, appOpenAd.texts(),
                 {.opened = [](AdsManager& m) { m.statusIndicator(false); }, .closed = next, .failed = next});
}

} // namespace ads
