// The three banner placements: the top banner (with its backdrop), the
// adaptive banner across the top edge, and the medium rectangle at the bottom
// left (with its backdrop and loading cover). Set-up creates them; the game
// only shows and hides them, and every call on an empty handle is a no-op.
#include "ads/AdsManager.h"

#include "adnet/PrimaryNetwork.h"
#include "engine/Runtime.h"

#include <fmt/format.h>
#include <optional>
#include <string>

namespace ads {

// The seven log lines of one placement's events.
struct BannerTexts {
    std::string_view loaded; // followed by the response information
    std::string_view failed; // followed by the error (error level)
    std::string_view paid;   // {0} value, {1} currency
    std::string_view impression;
    std::string_view clicked;
    std::string_view opened;
    std::string_view closed;
};

namespace {

constexpr BannerTexts kTopTexts{
    "Banner view loaded an ad with response : ",
    "Banner view failed to load an ad with error : ",
    "Banner view paid {0} {1}.",
    "Banner view recorded an impression.",
    "Banner view was clicked.",
    "Banner view full screen content opened.",
    "Banner view full screen content closed.",
};

constexpr BannerTexts kAdaptiveTexts{
    "abBanner view loaded an ad with response : ",
    "abBanner view failed to load an ad with error : ",
    "abBanner view paid {0} {1}.",
    "abBanner view recorded an impression.",
    "abBanner view was clicked.",
    "abBanner view full screen content opened.",
    "abBanner view full screen content closed.",
};

// The medium rectangle writes "View" in five of its lines and "view" in two.
constexpr BannerTexts kLargeTexts{
    "largeBanner View loaded an ad with response : ",
    "largeBanner view failed to load an ad with error : ",
    "largeBanner view paid {0} {1}.",
    "largeBanner View recorded an impression.",
    "largeBanner View was clicked.",
    "largeBanner View full screen content opened.",
    "largeBanner View full screen content closed.",
};

} // namespace

void AdsManager::ShowBanerTop() {
    if (!banner) {
        logInfo("Creating banner view.");
        if (adnet::PrimaryNetwork* network = primary())
            banner = network->createBanner(idBanner, adnet::AdSize::banner(), adnet::AdPosition::TopLeft);
        RegisterBannerAdEventsAndRequest();
        engine::setActive(topBannerBg, true);
        logInfo("Banner view created.");
    }
    logInfo("Loading banner ad.");
    if (banner) banner->loadAd(adnet::AdRequest{});
}

void AdsManager::ShowAbBannerTop() {
    if (abBanner) return;
    logInfo("Creating AbBanner view.");
    adnet::PrimaryNetwork* network = primary();
    if (!network) return;
    const adnet::AdSize size = network->anchoredAdaptiveBannerSize(adnet::AdSize::FullWidth);
    abBanner = network->createBanner(idAbBanner, size, adnet::AdPosition::Top);
    RegisterBbBannerAdEventsAndRequest();
    abBanner->loadAd(adnet::AdRequest{});
}

void AdsManager::RequestLargeBanner() {
    // A destroyed view takes no further request: replace a held one.
    if (largeBannerView) DestroyLargeBanner();
    logInfo("Creating largeBanner View.");
    if (adnet::PrimaryNetwork* network = primary())
        largeBannerView =
            network->createBanner(admob_LargeBannerID, adnet::AdSize::mediumRectangle(), adnet::AdPosition::BottomLeft);
    // Without a network no view was made: say nothing of one created or loading.
    if (!largeBannerView) return;
    RegisterLargBannerAdEventsAndRequest();
    logInfo("largeBanner View created.");
    logInfo("Loading Large banner ad.");
    largeBannerView->loadAd(adnet::AdRequest{});
    // Requested but invisible until a show call; its backdrop and cover stay hidden.
    largeBannerView->hide();
}

void AdsManager::ShowBannerWithShowF() {
    if (!banner) return;
    logInfo("Showing banner view.");
    banner->show();
    engine::setActive(topBannerBg, true);
}

void AdsManager::HideBanner() {
    if (!banner) return;
    logInfo("Hiding banner view.");
    banner->hide();
    engine::setActive(topBannerBg, false);
}

void AdsManager::DestroyBaner() {
    if (!banner) return;
    logInfo("Destroying banner view.");
    banner->destroy();
    engine::setActive(topBannerBg, false);
    banner.reset();
}

void AdsManager::ShowAbBannerWithShowF() {
    if (!abBanner) return;
    logInfo("Showing AbBanner view.");
    abBanner->show();
}

void AdsManager::HideAbBanner() {
    if (!abBanner) return;
    logInfo("Hiding AbBanner view.");
    abBanner->hide();
}

void AdsManager::DestroyAbBanner() {
    if (!abBanner) return;
    logInfo("Destroying AbBanner view.");
    abBanner->destroy();
    abBanner.reset();
}

void AdsManager::ShowLargeAdmobBanner() {
    if (!largeBannerView) return;
    logInfo("Showing Large banner view.");
    largeBannerView->show();
    engine::setActive(largeBannerBg, true);
}

void AdsManager::HideLargeAdmobBanner() {
    if (!largeBannerView) return;
    logInfo("Hiding largeBanner View.");
    largeBannerView->hide();
    engine::setActive(largeBannerBg, false);
}

void AdsManager::ShowLargeAdmobBannerWithLoading() {
    if (!largeBannerView) return;
    logInfo("Showing Large banner view.");
    largeBannerView->show();
    engine::setActive(largeBannerBg, true);
    engine::setActive(largeBannerLoading, true);
}

void AdsManager::HideLargeAdmobBannerWithLoading() {
    if (!largeBannerView) return;
    logInfo("Hiding largeBanner View.");
    largeBannerView->hide();
    engine::setActive(largeBannerBg, false);
    engine::setActive(largeBannerLoading, false);
}

void AdsManager::DestroyLargeBanner() {
    if (!largeBannerView) return;
    logInfo("Destroying largeBanner View.");
    largeBannerView->destroy();
    engine::setActive(largeBannerBg, false);
    largeBannerView.reset();
}

// Despite their names the registrations send no request; the creators do.
void AdsManager::RegisterBannerAdEventsAndRequest() { attachBannerEvents(&AdsManager::banner, kTopTexts); }
void AdsManager::RegisterBbBannerAdEventsAndRequest() { attachBannerEvents(&AdsManager::abBanner, kAdaptiveTexts); }
void AdsManager::RegisterLargBannerAdEventsAndRequest() {
    attachBannerEvents(&AdsManager::largeBannerView, kLargeTexts);
}

void AdsManager::attachBannerEvents(BannerHandle handle, const BannerTexts& texts) {
    adnet::BannerView* view = (this->*handle).get();
    if (!view) return;
    // Every handler logs one line and does nothing else: no retry, no show or hide.
    adnet::BannerEvents& events = view->events;
    events.loaded = bound([handle, &texts](AdsManager& m) {
        // The placement's handle at the time of the event, not the view that loaded.
        const adnet::BannerView* current = (m.*handle).get();
        const auto info = current ? current->responseInfo() : std::nullopt;
        m.logInfo(fmt::format("{}{}", texts.loaded, info ? info->toString() : std::string()));
    });
    events.failedToLoad = bound([&texts](AdsManager& m, const adnet::AdError& e) {
        m.logError(fmt::format("{}{}", texts.failed, e.toString()));
    });
    events.paid = bound([&texts](AdsManager& m, const adnet::AdValue& v) {
        m.logInfo(fmt::format(fmt::runtime(texts.paid), v.micros, v.currency));
    });
    events.impressionRecorded = bound([&texts](AdsManager& m) { m.logInfo(texts.impression); });
    events.clicked = bound([&texts](AdsManager& m) { m.logInfo(texts.clicked); });
    events.fullScreenContentOpened = bound([&texts](AdsManager& m) { m.logInfo(texts.opened); });
    events.fullScreenContentClosed = bound([&texts](AdsManager& m) { m.logInfo(texts.closed); });
}

} // namespace ads
