// The app-open ad: loaded at set-up, shown on each return to the foreground
// while it is loaded and younger than TIMEOUT on the device's local clock, and
// requested again after every showing. No cover, no delay.
#include "ads/AdsManager.h"

#include "adnet/PrimaryNetwork.h"
#include "engine/Runtime.h"

#include <fmt/format.h>
#include <string>

namespace ads {

void AdsManager::LoadAppOpenAd() {
    if (appOpenAd) DestroyAppOpenAd();
    logInfo("Loading app open ad.");
    adnet::PrimaryNetwork* network = primary();
    if (!network) return;
    network->loadAppOpen(
        idAppOpen, adnet::AdRequest{},
        bound([](AdsManager& m, const std::shared_ptr<adnet::AppOpenAd>& ad,
                 const std::optional<adnet::AdError>& failure) {
            if (failure) {
                m.logError("App open ad failed to load an ad with error : " + failure->toString());
                return;
            }
            if (!ad) {
                // Two blanks before "null", as the line has always read.
                m.logError("Unexpected error: App open ad load event fired with  null ad and null error.");
                return;
            }
            m.logInfo("App open ad loaded with response : " + ad->responseInfo().toString());
            m.appOpenAd = ad;
            // Local time: moving the device's clock moves the expiry.
            m._expireTime = m.runtime().device().localNow() + m.TIMEOUT;
            m.RegisterEventHandlers(*ad);
            m.statusIndicator(true);
        }));
}

void AdsManager::ShowAppOpenAd() {
    // Exactly at _expireTime the ad is already too old.
    const bool eligible = appOpenAd && appOpenAd->canShowAd() && runtime().device().localNow() < _expireTime;
    if (eligible) {
        logInfo("Showing app open ad.");
        appOpenAd->show();
    } else {
        // An expired ad stays held and nothing asks for a fresh one.
        logError("App open ad is not ready yet.");
    }
    statusIndicator(false);
}

void AdsManager::DestroyAppOpenAd() {
    if (appOpenAd) {
        logInfo("Destroying app open ad.");
        appOpenAd->destroy();
        appOpenAd.reset();
    }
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
    adnet::FullScreenEvents& events = ad.events;
    events.paid = bound([](AdsManager& m, const adnet::AdValue& v) {
        m.logInfo(fmt::format("App open ad paid {0} {1}.", v.micros, v.currency));
    });
    events.impressionRecorded = bound([](AdsManager& m) { m.logInfo("App open ad recorded an impression."); });
    events.clicked = bound([](AdsManager& m) { m.logInfo("App open ad was clicked."); });
    events.fullScreenContentOpened = bound([](AdsManager& m) {
        m.logInfo("App open ad full screen content opened.");
        m.statusIndicator(false);
    });
    events.fullScreenContentClosed = bound([](AdsManager& m) {
        m.logInfo("App open ad full screen content closed.");
        m.LoadAppOpenAd();
    });
    events.fullScreenContentFailed = bound([](AdsManager& m, const adnet::AdError& e) {
        m.logError("App open ad failed to open full screen content with error : " + e.toString());
        m.LoadAppOpenAd();
    });
}

} // namespace ads
