#pragma once
// The sandbox's full-screen ads: one viewer shared by the four formats.
//
// show(), at the call: trace "ad SLOT show"; the ad is used up (canShowAd() is
// false from now on); then, by the slot's show setting:
//   complete: at once opened, impression, paid; after the show latency the
//             reward (paying formats), then closed.
//   skip:     at once opened, impression, paid; after the latency closed.
//   fail:     after the latency failed-to-open (sandbox::kShowError); no open.
// Showing a used-up ad fails at once (sandbox::kAlreadyShownError). "At once"
// is the next drain: nothing runs inside show(). destroy() traces "ad SLOT
// destroy" and silences the ad for good. On an interactive screen a viewer
// ends complete and skip shows instead of the latency (SandboxScreen.h).
#include "adnet/FullScreenAd.h"
#include "adnet/SandboxContext.h"
#include "adnet/SandboxScreen.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace adnet {

template <class Interface>
class SandboxFullScreenAd : public Interface, public std::enable_shared_from_this<SandboxFullScreenAd<Interface>> {
public:
    SandboxFullScreenAd(std::shared_ptr<SandboxContext> context, AdSlot slot, ResponseInfo info);

    bool canShowAd() const override { return !used_ && !destroyed_; }
    void destroy() override;
    const ResponseInfo& responseInfo() const override { return info_; }

protected:
    // The viewer; `onReward` is empty for the formats that do not pay.
    void present(RewardHandler onReward);

private:
    using Event = std::function<void(SandboxFullScreenAd&)>;
    static constexpr bool kPays =
        std::is_same_v<Interface, RewardedAd> || std::is_same_v<Interface, RewardedInterstitialAd>;
    // Runs `event` after `delay` if the ad still lives and is not destroyed.
    void after(double delay, Event event);
    // The interactive show: up from its opening until the viewer closes it.
    void presentToViewer(RewardHandler onReward);
    void putOnScreen(RewardHandler onReward);
    void endCountdown(const RewardHandler& onReward);
    void viewerClosed();

    std::shared_ptr<SandboxContext> context_;
    AdSlot slot_;
    ResponseInfo info_;
    bool used_ = false;
    bool destroyed_ = false;
    std::shared_ptr<SandboxScreen::FullScreenShow> onScreen_; // while a viewer sees it
};

class SandboxInterstitialAd final : public SandboxFullScreenAd<InterstitialAd> {
public:
    using SandboxFullScreenAd::SandboxFullScreenAd;
    void show() override { present({}); }
};

class SandboxAppOpenAd final : public SandboxFullScreenAd<AppOpenAd> {
public:
    using SandboxFullScreenAd::SandboxFullScreenAd;
    void show() override { present({}); }
};

class SandboxRewardedAd final : public SandboxFullScreenAd<RewardedAd> {
public:
    using SandboxFullScreenAd::SandboxFullScreenAd;
    void show(RewardHandler onReward) override { present(std::move(onReward)); }
};

class SandboxRewardedInterstitialAd final : public SandboxFullScreenAd<RewardedInterstitialAd> {
public:
    using SandboxFullScreenAd::SandboxFullScreenAd;
    void show(RewardHandler onReward) override { present(std::move(onReward)); }
};

extern template class SandboxFullScreenAd<InterstitialAd>;
extern template class SandboxFullScreenAd<AppOpenAd>;
extern template class SandboxFullScreenAd<RewardedAd>;
extern template class SandboxFullScreenAd<RewardedInterstitialAd>;

} // namespace adnet
