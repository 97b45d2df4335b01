// The ad manager's creation, set-up, key handling and teardown. The formats
// live in AdsManagerBanners, AdsManagerInterstitial, AdsManagerRewarded,
// AdsManagerRewardedInterstitial, AdsManagerAppOpen and AdsManagerSecondary,
// the life cycle the four full-screen ones share in AdsManagerFullScreen;
// the chains in AdsManagerChains.
#include "ads/AdsManager.h"

#include "adnet/AdNetworks.h"
#include "ads/AdUnits.h"
#include "engine/Runtime.h"

namespace ads {

// Const, yet start() can still claim the role: calling it with a runtime gives a reference to a
// Ref that can be assigned.
const engine::SessionInstance<AdsManager> AdsManager::instance;

// The strings repeat the members' exact spelling, odd forms such as "DestroyBaner" included. The
// delayed halves are looked up by such names, so a string may change only together with the code
// or data that uses it.
void AdsManager::describe(engine::TypeBuilder<AdsManager>& type) {
    type.field("idApp", &AdsManager::idApp)
        .field("idBanner", &AdsManager::idBanner)
        .field("idAbBanner", &AdsManager::idAbBanner)
        .field("admob_LargeBannerID", &AdsManager::admob_LargeBannerID)
        .field("idInterstitial", &AdsManager::idInterstitial)
        .field("idReward", &AdsManager::idReward)
        .field("idRewardInterstitial", &AdsManager::idRewardInterstitial)
        .field("idAppOpen", &AdsManager::idAppOpen)
        .field("bannerAd", &AdsManager::bannerAd)
        .field("abBannerAd", &AdsManager::abBannerAd)
        .field("largeBannerAd", &AdsManager::largeBannerAd)
        .field("interstitialAd", &AdsManager::interstitialAd)
        .field("rewardedInterstitial", &AdsManager::rewardedInterstitial)
        .field("rewardedVideo", &AdsManager::rewardedVideo)
        .field("appOpen", &AdsManager::appOpen)
        .field("testAds", &AdsManager::testAds);

    // ShowRewardedInterstitialCall is a delayed half too; it stands in this group of public
    // operations, while the private halves follow below.
    type.op("ShowBannerWithShowF", &AdsManager::ShowBannerWithShowF)
        .op("HideBanner", &AdsManager::HideBanner)
        .op("DestroyBaner", &AdsManager::DestroyBaner)
        .op("ShowAbBannerWithShowF", &AdsManager::ShowAbBannerWithShowF)
        .op("HideAbBanner", &AdsManager::HideAbBanner)
        .op("DestroyAbBanner", &AdsManager::DestroyAbBanner)
        .op("ShowLargeAdmobBanner", &AdsManager::ShowLargeAdmobBanner)
        .op("HideLargeAdmobBanner", &AdsManager::HideLargeAdmobBanner)
        .op("ShowLargeAdmobBannerWithLoading", &AdsManager::ShowLargeAdmobBannerWithLoading)
        .op("HideLargeAdmobBannerWithLoading", &AdsManager::HideLargeAdmobBannerWithLoading)
        .op("RequestLargeBanner", &AdsManager::RequestLargeBanner)
        .op("RequestInterstitial", &AdsManager::RequestInterstitial)
        .op("ShowInterstitialAd", &AdsManager::ShowInterstitialAd)
        .op("DestroyAd", &AdsManager::DestroyAd)
        .op("LogResponseInfo", &AdsManager::LogResponseInfo)
        .op("ShowRewardAd", &AdsManager::ShowRewardAd)
        .op("DestroyRewardedAd", &AdsManager::DestroyRewardedAd)
        .op("LoadRewardedInterstitialAd", &AdsManager::LoadRewardedInterstitialAd)
        .op("ShowRewardedInterstitialAd", &AdsManager::ShowRewardedInterstitialAd)
        .op("ShowRewardedInterstitialCall", &AdsManager::ShowRewardedInterstitialCall)
        .op("DestroyRewardedInterstitialAd", &AdsManager::DestroyRewardedInterstitialAd)
        .op("LoadAppOpenAd", &AdsManager::LoadAppOpenAd)
        .op("ShowAppOpenAd", &AdsManager::ShowAppOpenAd)
        .op("DestroyAppOpenAd", &AdsManager::DestroyAppOpenAd)
        .op("LogResponseInfoAppOpen", &AdsManager::LogResponseInfoAppOpen)
        .op("AltInterstitial", &AdsManager::AltInterstitial)
        .op("RewardedAlt", &AdsManager::RewardedAlt);

    // The delayed halves, reached by name.
    type.op("showInterstitial", &AdsManager::showInterstitial)
        .op("showRewardedAd", &AdsManager::showRewardedAd)
        .op("AltInterstitialHandle", &AdsManager::AltInterstitialHandle)
        .op("RewardedAltHandle", &AdsManager::RewardedAltHandle);

    // The chains return nothing, so a caller learns neither which format was shown nor whether one
    // was.
    type.op("InterstitialAdmob_AltInterstitial", &AdsManager::InterstitialAdmob_AltInterstitial)
        .op("AltInterstitial_InterstitialAdmob", &AdsManager::AltInterstitial_InterstitialAdmob)
        .op("RewardedAdmob_altRewarded", &AdsManager::RewardedAdmob_altRewarded)
        .op("AltRewarded_RewardedAdmob", &AdsManager::AltRewarded_RewardedAdmob)
        .op("ForPaused_InterstitialAdmob_AltInterstitial", &AdsManager::ForPaused_InterstitialAdmob_AltInterstitial)
        .op("ForPaused_AltInterstitial_InterstitialAdmob", &AdsManager::ForPaused_AltInterstitial_InterstitialAdmob)
        .op("Complete_RewardedInter_InterstitialAdmob_AltInterstitial",
            &AdsManager::Complete_RewardedInter_InterstitialAdmob_AltInterstitial)
        .op("Rewarded4Methods_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial_AltRewarded",
            &AdsManager::Rewarded4Methods_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial_AltRewarded)
        .op("Rewarded4Methods_RewardedInterAdmob_RewardedAdmob_AdmobInterstitial_AltRewarded",
            &AdsManager::Rewarded4Methods_RewardedInterAdmob_RewardedAdmob_AdmobInterstitial_AltRewarded)
        .op("Rewarded4Methods_AltRewarded_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial",
            &AdsManager::Rewarded4Methods_AltRewarded_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial);
}

// Looks the networks up before start() needs them. When there are none, the error is logged once
// here and the manager goes on: primary() then returns null and the calls it guards are skipped.
void AdsManager::awake() {
    networks_ = runtime().system<adnet::AdNetworks>();
    if (!networks_) logError("No ad networks are installed: no ad will load.");
}

// The order matters: the covers are hidden and the test identifiers put in place before
// InitializedAds() sends the first requests, which depend on both.
void AdsManager::start() {
    // Nothing waits for the initialisation: loads may go out before it completes.
    if (adnet::PrimaryNetwork* network = primary()) network->initialize([] {});

    // A second manager keeps running with its own ads but leaves the role alone.
    engine::Ref<AdsManager>& role = instance(runtime());
    // `role` is a reference, so the assignment changes the shared instance itself. A holder that
    // is being destroyed can still read as set; the second test lets a new manager take over from
    // it.
    if (!role || role->gameObject().destroying()) role = this;

    // Hidden before the requests, so that nothing a request switches on is switched off again
    // here.
    engine::setActive(adLoadingScreen, false);
    engine::setActive(topBannerBg, false);
    engine::setActive(largeBannerBg, false);
    engine::setActive(largeBannerLoading, false);

    // The full-screen slots were built with pointers to these members, not with their text, so a
    // replaced identifier reaches the loads that follow. Done after InitializedAds(), this would
    // leave the first requests with the scene's identifiers.
    if (testAds) {
        idApp = kTestAdUnits.app;
        idBanner = kTestAdUnits.banner;
        idAbBanner = kTestAdUnits.abBanner;
        admob_LargeBannerID = kTestAdUnits.largeBanner;
        idInterstitial = kTestAdUnits.interstitial;
        idReward = kTestAdUnits.rewarded;
        idRewardInterstitial = kTestAdUnits.rewardedInterstitial;
        idAppOpen = kTestAdUnits.appOpen;
    }

    InitializedAds();
    // Applies to a manager that did not get the role as well.
    runtime().keepAcrossScenes(gameObject());
}

// Sends the first request of each format whose switch is on; with all seven off it does nothing.
// The secondary network has no switch here, since AdsInitializer starts it.
void AdsManager::InitializedAds() {
    if (bannerAd) ShowBanerTop();
    if (abBannerAd) ShowAbBannerTop();
    if (largeBannerAd) RequestLargeBanner();
    if (interstitialAd) RequestInterstitial();
    // The rewarded ad goes out before the rewarded interstitial, whatever the
    // order of their switches.
    if (rewardedVideo) RequestRewardedAd();
    if (rewardedInterstitial) LoadRewardedInterstitialAd();
    // App-state events are subscribed to only with this switch on. The returned Subscription must
    // be kept in the member, because destroying it unsubscribes. Without a network the member
    // stays empty.
    if (appOpen) {
        LoadAppOpenAd();
        if (adnet::PrimaryNetwork* network = primary())
            appStateSubscription_ = network->subscribeAppState(
                bound([](AdsManager& m, adnet::AppState state) { m.OnAppStateChanged(state); }));
    }
}

void AdsManager::update() {
    // Back (Escape) and Home fire once, on release; a held Menu key holds the
    // time scale at 1 for as long as it is down. The manager touches no panel.
    if (runtime().device().platform() != engine::Platform::Android) return;
    const engine::Input& input = runtime().input();
    if (input.getKeyUp(engine::Key::Escape)) runtime().setTimeScale(1.0f);
    // Menu is tested as held, so the scale is written again each frame: if other code sets it to 0
    // during the hold, the next update() brings it back to 1. Home counts only in the frame of its
    // release.
    if (input.getKey(engine::Key::Menu) || input.getKeyUp(engine::Key::Home)) runtime().setTimeScale(1.0f);
}

// Ends the app-state events. Loads still under way need no cancelling here, as a handler made by
// bound() finds its Ref empty and does nothing.
void AdsManager::onDestroy() {
    // Whether or not set-up subscribed: resetting an empty subscription is harmless.
    appStateSubscription_.reset();
}

// Null before awake() as well as without networks, so callers test the result at each use. The
// pointer is borrowed: the networks system owns the object.
adnet::PrimaryNetwork* AdsManager::primary() const { return networks_ ? &networks_->primary() : nullptr; }

// Both log helpers are const so that const steps such as loaded() can use them.
void AdsManager::logInfo(std::string_view text) const { runtime().log().info(text); }
void AdsManager::logError(std::string_view text) const { runtime().log().error(text); }

} // namespace ads
