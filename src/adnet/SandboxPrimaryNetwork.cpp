/*
 * Turns each request into a task on the shared worker, with the outcome fixed from the script when
 * the request is made. The four full-screen loads go through one template, which builds the ad
 * only when its latency has passed; banners are built at once and do their own loading. The ads
 * and the consent service share the network's context, while waiting loads refer to it weakly.
 * App-state handlers are also held weakly, so the subscriber decides how long they live.
 */
#include "adnet/SandboxPrimaryNetwork.h"

#include "adnet/SandboxBannerView.h"
#include "adnet/SandboxFullScreenAd.h"
#include "adnet/SandboxValues.h"

#include <algorithm>
#include <cmath>

namespace adnet {

// The response count starts at 0. The consent service copies context_, so context_ has to stay
// declared before consent_.
SandboxPrimaryNetwork::SandboxPrimaryNetwork(std::shared_ptr<SandboxWorker> worker,
                                             std::shared_ptr<const SandboxScript> script, const engine::Trace& trace,
                                             std::shared_ptr<SandboxScreen> screen)
    : context_(std::make_shared<SandboxContext>(
          SandboxContext{std::move(worker), std::move(script), trace, 0, std::move(screen)})),
      consent_(std::make_shared<SandboxConsentService>(context_)) {}

void SandboxPrimaryNetwork::initialize(std::function<void()> onComplete) {
    context_->worker->schedule(0, [onComplete = std::move(onComplete)] { fire(onComplete); });
}

// The default height of 360 gives 54. A height of 300 gives 45, raised to 50, and 800 gives 120,
// cut to 90. FullWidth is replaced by the current screen width; any other width passes through
// unchecked.
AdSize SandboxPrimaryNetwork::anchoredAdaptiveBannerSize(int width) const {
    // 15 % of the screen's current height, within the usual 50 to 90.
    const int height = std::clamp(static_cast<int>(std::lround(screenHeight_ * 0.15)), 50, 90);
    return {width == AdSize::FullWidth ? screenWidth_ : width, height, AdSize::Kind::AnchoredAdaptive};
}

AdSlot SandboxPrimaryNetwork::bannerSlotFor(AdSize size) {
    switch (size.kind) {
    case AdSize::Kind::MediumRectangle: return AdSlot::PrimaryLargeBanner;
    case AdSize::Kind::AnchoredAdaptive: return AdSlot::PrimaryAbBanner;
    case AdSize::Kind::Standard: break;
    }
    // Reached by the standard kind and by any value outside the enumeration, so each size gets a
    // slot.
    return AdSlot::PrimaryBanner;
}

std::shared_ptr<BannerView> SandboxPrimaryNetwork::createBanner(const std::string& adUnitId, AdSize size,
                                                                AdPosition position) {
    return std::make_shared<SandboxBannerView>(context_, bannerSlotFor(size), adUnitId, size, position);
}

// `Ad` is the sandbox class to build and `Interface` the type its callback receives. Setting and
// response number are both taken at the call: if a first load has latency 2 and a second latency
// 1, the second arrives first but still carries the higher number.
template <class Ad, class Interface>
void SandboxPrimaryNetwork::load(AdSlot slot, const std::string& adUnitId, LoadCallback<Interface> onLoaded) {
    context_->traceLoad(slot, adUnitId);
    const LoadSetting setting = context_->script->load(slot);
    const LoadOutcome outcome = setting.outcome;
    std::optional<ResponseInfo> info;
    // Only a fill uses up a number. It also guarantees that `info` holds a value when the Fill
    // case below dereferences it.
    if (outcome == LoadOutcome::Fill) info = context_->nextResponse(adUnitId);
    context_->worker->schedule(setting.latency, [context = std::weak_ptr(context_), slot, outcome,
                                                 info = std::move(info), onLoaded = std::move(onLoaded)] {
        // The context can outlive the network through an ad or banner still held, and then the
        // callback still comes. Once every holder is gone, the load ends without a call.
        const auto shared = context.lock();
        if (!shared) return;
        switch (outcome) {
        case LoadOutcome::Fill:
            fire(onLoaded, std::shared_ptr<Interface>(std::make_shared<Ad>(shared, slot, *info)), std::nullopt);
            break;
        case LoadOutcome::Error:
            fire(onLoaded, std::shared_ptr<Interface>(), std::optional(sandbox::kLoadError));
            break;
        // No ad and no error together: a callback must test for both before it uses either.
        case LoadOutcome::Empty: fire(onLoaded, std::shared_ptr<Interface>(), std::nullopt); break;
        }
    });
}

// The request's contents play no part in this load or the three below; slot and unit identify it.
void SandboxPrimaryNetwork::loadInterstitial(const std::string& adUnitId, const AdRequest&,
                                             LoadCallback<InterstitialAd> onLoaded) {
    load<SandboxInterstitialAd>(AdSlot::PrimaryInterstitial, adUnitId, std::move(onLoaded));
}

void SandboxPrimaryNetwork::loadRewarded(const std::string& adUnitId, const AdRequest&,
                                         LoadCallback<RewardedAd> onLoaded) {
    load<SandboxRewardedAd>(AdSlot::PrimaryRewarded, adUnitId, std::move(onLoaded));
}

void SandboxPrimaryNetwork::loadRewardedInterstitial(const std::string& adUnitId, const AdRequest&,
                                                     LoadCallback<RewardedInterstitialAd> onLoaded) {
    load<SandboxRewardedInterstitialAd>(AdSlot::PrimaryRewardedInterstitial, adUnitId, std::move(onLoaded));
}

void SandboxPrimaryNetwork::loadAppOpen(const std::string& adUnitId, const AdRequest&,
                                        LoadCallback<AppOpenAd> onLoaded) {
    load<SandboxAppOpenAd>(AdSlot::PrimaryAppOpen, adUnitId, std::move(onLoaded));
}

// The returned Subscription carries the only strong reference to the handler, which is why
// dropping it unsubscribes.
Subscription SandboxPrimaryNetwork::subscribeAppState(AppStateHandler handler) {
    // Expired entries are swept out here and nowhere else; until then a delivery just skips them.
    std::erase_if(appStateHandlers_, [](const auto& weak) { return weak.expired(); });
    auto shared = std::make_shared<AppStateHandler>(std::move(handler));
    appStateHandlers_.push_back(shared);
    return Subscription(std::move(shared));
}

void SandboxPrimaryNetwork::notifyAppState(AppState state) {
    // The subscribers of this moment; one that unsubscribes before the
    // delivery hears nothing.
    context_->worker->schedule(0, [state, handlers = appStateHandlers_] {
        // Each handler is locked only when its turn comes, so one that ends another's subscription
        // silences it within the same delivery. The lock also lets a handler drop its own
        // subscription while it runs.
        for (const auto& weak : handlers)
            if (const auto handler = weak.lock()) fire(*handler, state);
    });
}

// Affects later calls of anchoredAdaptiveBannerSize(); banners already created keep their size.
void SandboxPrimaryNetwork::setScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

} // namespace adnet
