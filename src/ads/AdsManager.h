#pragma once
// The ad manager: the one long-lived object of the advertising layer. On its
// first frame it claims `instance`, initialises the primary network, requests
// every format whose switch is on and keeps itself across scene loads. It owns
// every ad of the primary network (it destroys the old one before requesting
// a replacement), shows full-screen ads behind the cover `adLoadingScreen`
// one second of game time after the call, puts the secondary wrappers' ads
// behind the same cover, and offers the fallback chains through which the
// rest of the game asks for ads. Failures are logged, never reported.
//
// Network handlers may arrive after the manager is gone: each holds a Ref to
// it and does nothing once it reads empty.
#include "adnet/AdTypes.h"
#include "adnet/BannerView.h"
#include "adnet/FullScreenAd.h"
#include "adnet/Subscription.h"
#include "ads/FullScreenSlot.h"
#include "engine/Behaviour.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/SessionInstance.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace adnet {
class AdNetworks;
} // namespace adnet

namespace ads {

struct BannerTexts; // the log lines of one banner placement

class AdsManager : public engine::BehaviourOf<AdsManager> {
public:
    static constexpr std::string_view kTypeName = "AdsManager";
    static void describe(engine::TypeBuilder<AdsManager>& type);

    // The manager that claimed the role first; empty until its first frame.
    static const engine::SessionInstance<AdsManager> instance;

    // Scene configuration. Without it switches are off and identifiers empty;
    // test mode replaces every identifier at set-up.
    std::string idApp; // registered by the platform's set-up, passed to no call
    std::string idBanner;
    std::string idAbBanner;
    std::string admob_LargeBannerID;
    std::string idInterstitial;
    std::string idReward;
    std::string idRewardInterstitial;
    std::string idAppOpen;
    bool bannerAd = false;
    bool abBannerAd = false;
    bool largeBannerAd = false;
    bool interstitialAd = false;
    bool rewardedInterstitial = false;
    bool rewardedVideo = false;
    bool appOpen = false;
    bool testAds = false;

    // The loaded full-screen ads the chains test; empty while none is held.
    FullScreenSlot<adnet::InterstitialAd> interstitial{&AdsManager::idInterstitial, kInterstitialTexts,
                                                       &adnet::PrimaryNetwork::loadInterstitial};
    FullScreenSlot<adnet::RewardedAd> rewardedAd{&AdsManager::idReward, kRewardedTexts,
                                                 &adnet::PrimaryNetwork::loadRewarded};

    // How long a full-screen ad's cover stands before the ad is shown, in seconds of game time.
    static constexpr float kCoverSeconds = 1.0f;

    // Something of the ads is over the game: the cover, or a primary
    // interstitial from the moment it is handed to the network until it
    // closes or fails to open (the network puts it up a frame later).
    bool screenCovered() const;

    // Scene objects; they survive scene loads with the manager.
    engine::Ref<engine::GameObject> AdLoadedStatus;  // optional: an app-open ad is waiting
    engine::Ref<engine::GameObject> adLoadingScreen; // cover while a full-screen ad comes up
    engine::Ref<engine::GameObject> topBannerBg;
    engine::Ref<engine::GameObject> largeBannerBg;
    engine::Ref<engine::GameObject> largeBannerLoading;

    void awake() override;
    void start() override;  // set-up
    void update() override; // the Android keys
    void onDestroy() override;

    // Banners. Each does nothing at all while its handle is empty.
    void ShowBannerWithShowF();
    void HideBanner();
    void DestroyBaner();
    void ShowAbBannerWithShowF();
    void HideAbBanner();
    void DestroyAbBanner();
    void ShowLargeAdmobBanner();
    void HideLargeAdmobBanner();
    void ShowLargeAdmobBannerWithLoading();
    void HideLargeAdmobBannerWithLoading();
    void RequestLargeBanner();

    // Interstitial.
    void RequestInterstitial();
    void ShowInterstitialAd();
    void DestroyAd();
    void LogResponseInfo();

    // Rewarded and rewarded interstitial.
    void ShowRewardAd();
    void DestroyRewardedAd();
    void LoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();
    void ShowRewardedInterstitialCall(); // the delayed half
    void DestroyRewardedInterstitialAd();

    // App open.
    void LoadAppOpenAd();
    void ShowAppOpenAd();
    void DestroyAppOpenAd();
    void LogResponseInfoAppOpen();

    // The secondary network's ads behind the cover, one second later.
    void AltInterstitial();
    void RewardedAlt();

    // Fallback chains: the first ready format in the name's order is shown;
    // with none ready, one format is requested for the next call.
    void InterstitialAdmob_AltInterstitial();
    void AltInterstitial_InterstitialAdmob();
    void RewardedAdmob_altRewarded();
    void AltRewarded_RewardedAdmob();
    void ForPaused_InterstitialAdmob_AltInterstitial();
    void ForPaused_AltInterstitial_InterstitialAdmob();
    void Complete_RewardedInter_InterstitialAdmob_AltInterstitial();
    void Rewarded4Methods_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial_AltRewarded();
    void Rewarded4Methods_RewardedInterAdmob_RewardedAdmob_AdmobInterstitial_AltRewarded();
    void Rewarded4Methods_AltRewarded_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial();

protected:
    void RegisterRewardedInterstitialEventHandlers(adnet::RewardedInterstitialAd& ad);

private:
    using BannerHandle = std::shared_ptr<adnet::BannerView> AdsManager::*;

    // Set-up and app state.
    void InitializedAds();
    void OnAppStateChanged(adnet::AppState state);

    // Banners.
    void ShowBanerTop();
    void ShowAbBannerTop();
    void DestroyLargeBanner();
    void RegisterBannerAdEventsAndRequest();
    void RegisterBbBannerAdEventsAndRequest();
    void RegisterLargBannerAdEventsAndRequest();
    void attachBannerEvents(BannerHandle handle, const BannerTexts& texts);

    // Full-screen formats.
    void RegisterEventHandlers(adnet::InterstitialAd& ad);
    void RegisterEventHandlers(adnet::AppOpenAd& ad);
    void showInterstitial();
    void RequestRewardedAd();
    void RegisterRewaredEventHandlers(adnet::RewardedAd& ad);
    void showRewardedAd();
    void GiveReward();
    void GiveRewardInterstitial();
    void AltInterstitialHandle();
    void RewardedAltHandle();

    // The steps the four full-screen formats share (AdsManagerFullScreen.cpp).
    // What the manager does after an event's log line; empty: nothing.
    struct Reactions {
        void (*paid)(AdsManager&) = nullptr;
        void (*opened)(AdsManager&) = nullptr;
        void (*closed)(AdsManager&) = nullptr;
        void (*failed)(AdsManager&) = nullptr;
    };
    // Logs the loading line and asks for the slot's next ad; a loaded ad is
    // held and handed to `onHeld`, which attaches its event handlers.
    template <class Ad>
    void requestInto(FullScreenSlot<Ad> AdsManager::*slot, std::type_identity_t<void (*)(AdsManager&, Ad&)> onHeld);
    template <class Ad>
    void destroyHeld(FullScreenSlot<Ad>& slot);
    void attachEvents(adnet::FullScreenAd& ad, const FullScreenTexts& texts, Reactions then);
    // The load's outcome in the log; true when it brought an ad.
    bool loaded(const FullScreenTexts& texts, const adnet::FullScreenAd* ad,
                const std::optional<adnet::AdError>& failure) const;
    // No ad comes on screen: the cover must not stay up.
    void notShown(const FullScreenTexts& texts);
    // Pays a reward a four-format chain left owed; false when none was.
    bool payOwedReward();

    // The chains' readiness tests and the actions that have no operation of their own.
    bool primaryInterstitialReady() const;
    bool primaryRewardedReady() const;
    bool primaryRewardedInterstitialReady() const;
    bool secondaryInterstitialReady() const;
    bool secondaryRewardedReady() const;
    void showAsReward(void (AdsManager::*show)());
    void showInterstitialAtOnce();
    void showAltInterstitialAtOnce();
    void loadAltInterstitial();
    void loadAltRewarded();

    adnet::PrimaryNetwork* primary() const; // null when no networks are installed
    void logInfo(std::string_view text) const;
    void logError(std::string_view text) const;
    void cover(bool shown) { engine::setActive(adLoadingScreen, shown); }
    void statusIndicator(bool shown) { engine::setActive(AdLoadedStatus, shown); }

    // A network handler running fn(manager, args...) while this manager lives.
    template <class Fn>
    auto bound(Fn fn) {
        return [self = engine::Ref<AdsManager>(this), fn](const auto&... args) {
            if (AdsManager* manager = self.get()) fn(*manager, args...);
        };
    }

    std::shared_ptr<adnet::BannerView> banner;
    std::shared_ptr<adnet::BannerView> abBanner;
    std::shared_ptr<adnet::BannerView> largeBannerView;
    FullScreenSlot<adnet::RewardedInterstitialAd> rewardedInterstitialAd{
        &AdsManager::idRewardInterstitial, kRewardedInterstitialTexts,
        &adnet::PrimaryNetwork::loadRewardedInterstitial};
    FullScreenSlot<adnet::AppOpenAd> appOpenAd{&AdsManager::idAppOpen, kAppOpenTexts,
                                               &adnet::PrimaryNetwork::loadAppOpen};
    // Validity of a loaded app-open ad, and the local time at which the held one expires.
    const engine::LocalClock::duration TIMEOUT = std::chrono::hours(4);
    engine::LocalClock::time_point _expireTime{};

    adnet::AdNetworks* networks_ = nullptr; // an engine system; outlives every behaviour
    bool interstitialOut_ = false;          // shown, neither closed nor failed yet
    adnet::Subscription appStateSubscription_;
};

template <class Ad>
void AdsManager::requestInto(FullScreenSlot<Ad> AdsManager::*slot,
                             std::type_identity_t<void (*)(AdsManager&, Ad&)> onHeld) {
    logInfo((this->*slot).texts().loading);
    adnet::PrimaryNetwork* network = primary();
    if (!network) return;
    // Two loads may be out at once; the one that completes last is held.
    (this->*slot)
        .load(*this, *network,
              bound([slot, onHeld](AdsManager& m, const std::shared_ptr<Ad>& ad,
                                   const std::optional<adnet::AdError>& failure) {
                  if (!m.loaded((m.*slot).texts(), ad.get(), failure)) return;
                  (m.*slot).hold(ad);
                  onHeld(m, *ad);
              }));
}

template <class Ad>
void AdsManager::destroyHeld(FullScreenSlot<Ad>& slot) {
    if (!slot) return;
    logInfo(slot.texts().destroying);
    slot.destroy();
}

} // namespace ads
