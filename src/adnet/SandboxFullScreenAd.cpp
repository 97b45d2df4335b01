#include "adnet/SandboxFullScreenAd.h"

#include "adnet/SandboxValues.h"

namespace adnet {

template <class Interface>
SandboxFullScreenAd<Interface>::SandboxFullScreenAd(std::shared_ptr<SandboxContext> context, AdSlot slot,
                                                    ResponseInfo info)
    : context_(std::move(context)), slot_(slot), info_(std::move(info)) {}

template <class Interface>
void SandboxFullScreenAd<Interface>::destroy() {
    context_->traceCall(slot_, "destroy");
    destroyed_ = true;
    onScreen_.reset();
}

template <class Interface>
void SandboxFullScreenAd<Interface>::after(double delay, Event event) {
    context_->worker->schedule(delay, [weak = this->weak_from_this(), event = std::move(event)] {
        // The lock keeps the ad alive while its handlers run, even if one of
        // them destroys and lets go of it (a close handler requesting the next).
        const auto self = weak.lock();
        if (self && !self->destroyed_) event(*self);
    });
}

template <class Interface>
void SandboxFullScreenAd<Interface>::present(RewardHandler onReward) {
    context_->traceCall(slot_, "show");
    if (destroyed_) return;
    if (used_) {
        after(0, [](auto& ad) { fire(ad.events.fullScreenContentFailed, sandbox::kAlreadyShownError); });
        return;
    }
    used_ = true;
    const ShowSetting setting = context_->script->show(slot_);
    if (setting.outcome == ShowOutcome::Fail) {
        after(setting.latency, [](auto& ad) { fire(ad.events.fullScreenContentFailed, sandbox::kShowError); });
        return;
    }
    if (context_->screen && context_->screen->interactive()) return presentToViewer(std::move(onReward));
    // Each event is its own callback, so a handler that destroys the ad
    // silences the rest.
    after(0, [](auto& ad) { fire(ad.events.fullScreenContentOpened); });
    after(0, [](auto& ad) { fire(ad.events.impressionRecorded); });
    after(0, [](auto& ad) { fire(ad.events.paid, sandbox::kPaidValue); });
    if (setting.outcome == ShowOutcome::Complete && onReward)
        after(setting.latency, [onReward = std::move(onReward)](auto&) { onReward(sandbox::kReward); });
    after(setting.latency, [](auto& ad) { fire(ad.events.fullScreenContentClosed); });
}

template <class Interface>
void SandboxFullScreenAd<Interface>::presentToViewer(RewardHandler onReward) {
    // The same three opening events; the ad is on screen from the first.
    after(0, [onReward = std::move(onReward)](auto& ad) {
        ad.putOnScreen(onReward);
        fire(ad.events.fullScreenContentOpened);
    });
    after(0, [](auto& ad) { fire(ad.events.impressionRecorded); });
    after(0, [](auto& ad) { fire(ad.events.paid, sandbox::kPaidValue); });
}

template <class Interface>
void SandboxFullScreenAd<Interface>::putOnScreen(RewardHandler onReward) {
    // Only a paying format makes its viewer wait: the reward is for watching.
    const double countdown = kPays ? SandboxScreen::kCountdownSeconds : 0.0;
    auto close = [weak = this->weak_from_this()] {
        if (const auto self = weak.lock()) self->viewerClosed();
    };
    onScreen_ = std::make_shared<SandboxScreen::FullScreenShow>(
        SandboxScreen::FullScreenShow{slot_, kPays, context_->worker->now() + countdown, std::move(close)});
    onScreen_->countdownOver = !kPays;
    context_->screen->putUp(onScreen_);
    if (kPays) after(countdown, [onReward = std::move(onReward)](auto& ad) { ad.endCountdown(onReward); });
}

template <class Interface>
void SandboxFullScreenAd<Interface>::endCountdown(const RewardHandler& onReward) {
    if (!onScreen_) return; // closed before the end
    onScreen_->countdownOver = true;
    if (!kPays) return;
    onScreen_->rewardEarned = true;
    if (onReward) onReward(sandbox::kReward);
}

template <class Interface>
void SandboxFullScreenAd<Interface>::viewerClosed() {
    if (!onScreen_ || destroyed_) return;
    onScreen_.reset();
    after(0, [](auto& ad) { fire(ad.events.fullScreenContentClosed); });
}

template class SandboxFullScreenAd<InterstitialAd>;
template class SandboxFullScreenAd<AppOpenAd>;
template class SandboxFullScreenAd<RewardedAd>;
template class SandboxFullScreenAd<RewardedInterstitialAd>;

} // namespace adnet
