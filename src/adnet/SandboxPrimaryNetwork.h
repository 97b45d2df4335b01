#pragma once
// The primary network's sandbox, answering as its SandboxScript says.
//
// Loads trace "ad SLOT load UNIT" at the call and end after the slot's load
// latency: fill → the callback gets an ad, error → sandbox::kLoadError, empty
// → neither. Banners take their slot from their size (bannerSlotFor), each
// full-screen format has its own. The show sequence of full-screen ads is in
// SandboxFullScreenAd.h, the banners' in SandboxBannerView.h. initialize()
// completes, and app-state changes arrive, at the next drain.
#include "adnet/PrimaryNetwork.h"
#include "adnet/SandboxConsentService.h"
#include "adnet/SandboxContext.h"

#include <memory>
#include <vector>

namespace adnet {

class SandboxPrimaryNetwork final : public PrimaryNetwork {
public:
    // `trace` must outlive the network and its ads. With a `screen` its ads
    // report there what a viewer sees (SandboxScreen.h).
    SandboxPrimaryNetwork(std::shared_ptr<SandboxWorker> worker, std::shared_ptr<const SandboxScript> script,
                          const engine::Trace& trace, std::shared_ptr<SandboxScreen> screen = nullptr);

    void initialize(std::function<void()> onComplete) override;
    AdSize anchoredAdaptiveBannerSize(int width) const override;
    std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    void loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                          LoadCallback<InterstitialAd> onLoaded) override;
    void loadRewarded(const std::string& adUnitId, const AdRequest& request,
                      LoadCallback<RewardedAd> onLoaded) override;
    void loadRewardedInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  LoadCallback<RewardedInterstitialAd> onLoaded) override;
    void loadAppOpen(const std::string& adUnitId, const AdRequest& request, LoadCallback<AppOpenAd> onLoaded) override;
    [[nodiscard]] Subscription subscribeAppState(AppStateHandler handler) override;
    SandboxConsentService& consent() override { return *consent_; }

    // The host: the app left or returned to the foreground (main thread).
    void notifyAppState(AppState state);
    // The screen in the network's units; its height in the current orientation
    // decides the adaptive banner's height. Default 800 × 360 (landscape).
    void setScreenSize(int width, int height);

    // Medium rectangle → primary.largebanner, anchored adaptive →
    // primary.abbanner, any other size → primary.banner.
    static AdSlot bannerSlotFor(AdSize size);

private:
    template <class Ad, class Interface>
    void load(AdSlot slot, const std::string& adUnitId, LoadCallback<Interface> onLoaded);

    std::shared_ptr<SandboxContext> context_;
    std::shared_ptr<SandboxConsentService> consent_;
    std::vector<std::weak_ptr<AppStateHandler>> appStateHandlers_;
    int screenWidth_ = 800;
    int screenHeight_ = 360;
};

} // namespace adnet
