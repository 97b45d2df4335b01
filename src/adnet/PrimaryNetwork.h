#pragma once
// The client of the primary ad network, as the game programs against it:
// initialisation, banner views, the four full-screen formats, the app's
// foreground/background notifications and the consent service.
//
// Every callback and event runs on the main thread, inside the engine's drain
// of its main-thread queue, never inside the call that asked for it. A handler
// runs even if the object that passed it has gone meanwhile: capture what it
// touches weakly (an engine::Ref). Ads are owned by the game; one that was
// destroyed or let go of receives nothing more.
#include "adnet/AdTypes.h"
#include "adnet/BannerView.h"
#include "adnet/ConsentService.h"
#include "adnet/FullScreenAd.h"
#include "adnet/Subscription.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace adnet {

class PrimaryNetwork {
public:
    // A load ends with an ad, with an error, or (rarely) with neither.
    template <class Ad>
    using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;
    using AppStateHandler = std::function<void(AppState)>;

    PrimaryNetwork() = default;
    PrimaryNetwork(const PrimaryNetwork&) = delete;
    PrimaryNetwork& operator=(const PrimaryNetwork&) = delete;
    virtual ~PrimaryNetwork() = default;

    // Loads may be requested before the completion has arrived.
    virtual void initialize(std::function<void()> onComplete) = 0;

    // The anchored adaptive size for `width` (or AdSize::FullWidth) in the
    // screen's current orientation; the network chooses the height.
    virtual AdSize anchoredAdaptiveBannerSize(int width) const = 0;
    virtual std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;

    virtual void loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  LoadCallback<InterstitialAd> onLoaded) = 0;
    virtual void loadRewarded(const std::string& adUnitId, const AdRequest& request,
                              LoadCallback<RewardedAd> onLoaded) = 0;
    virtual void loadRewardedInterstitial(const std::string& adUnitId, const AdRequest& request,
                                          LoadCallback<RewardedInterstitialAd> onLoaded) = 0;
    virtual void loadAppOpen(const std::string& adUnitId, const AdRequest& request,
                             LoadCallback<AppOpenAd> onLoaded) = 0;

    // The app moving to the background or the foreground, for as long as the
    // returned subscription lives.
    [[nodiscard]] virtual Subscription subscribeAppState(AppStateHandler handler) = 0;

    virtual ConsentService& consent() = 0;
};

} // namespace adnet
