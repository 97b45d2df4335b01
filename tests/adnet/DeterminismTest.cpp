// The same script gives the same events in the same frames on every run.
#include "SandboxHost.h"

namespace adnet::test {
namespace {

// A session that mixes both networks, ties in one frame and reloads from
// inside callbacks, as the ad manager does.
Log session() {
    // Adding 1/60 s per frame gathers rounding error, unlike frame / 60, so the repeat is checked
    // under the engine's own kind of clock.
    SandboxHost host(SandboxHost::Clock::Accumulated);
    auto& primary = host.primary();
    auto& script = host.script();
    // This load and the failing secondary one share a latency of 0.05 s and are requested before
    // the first frame, so they fall due together and their order has to be stable.
    script.setLoad(AdSlot::PrimaryRewarded, LoadOutcome::Fill, 0.05);
    script.setLoad(AdSlot::SecondaryInterstitial, LoadOutcome::Error, 0.05);
    script.setShow(AdSlot::PrimaryInterstitial, ShowOutcome::Skip, 0.3);

    std::shared_ptr<InterstitialAd> interstitial;
    // A named std::function, so that the closed handler can call it again. It is captured by
    // reference and must stay alive while frames run.
    std::function<void()> requestInterstitial = [&] {
        primary.loadInterstitial("i", {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError>) {
            // Reads the ad without a null check, relying on the interstitial slot keeping its
            // default outcome, a fill.
            host.record("interstitial " + ad->responseInfo().responseId);
            ad->events.fullScreenContentClosed = [&] {
                host.record("interstitial closed");
                requestInterstitial();
            };
            ad->events.fullScreenContentOpened = host.recorder("interstitial opened");
            interstitial = std::move(ad);
        });
    };
    SecondaryLoadListener alt;
    alt.failed = [&](const std::string& p, SecondaryError, const std::string&) {
        host.record("alt failed " + p);
        // The slot stays scripted to fail, so this goes round until the frames run out.
        host.secondary().load(p, alt); // the wrapper reloads at once
    };
    std::shared_ptr<RewardedAd> rewarded;
    auto banner = primary.createBanner("b", AdSize::banner(), AdPosition::TopLeft);
    banner->events.loaded = host.recorder("banner loaded");

    host.secondary().initialize("g", true, {host.recorder("alt init"), {}});
    requestInterstitial();
    banner->loadAd({});
    primary.loadRewarded("r", {}, [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError>) {
        host.record("rewarded " + ad->responseInfo().responseId);
        rewarded = std::move(ad);
    });
    host.secondary().load("Interstitial_Android", alt);
    for (int frame = 0; frame < 240; ++frame) {
        host.frame();
        // Checked in each frame, but a shown ad can no longer be shown, so each one is shown once
        // until its replacement arrives.
        if (interstitial && interstitial->canShowAd()) interstitial->show();
        if (frame == 30 && rewarded) rewarded->show([&](const Reward&) { host.record("rewarded pays"); });
    }
    return host.log;
}

TEST(Determinism, SameScriptTwiceGivesIdenticalLogs) {
    const Log first = session();
    // Two empty logs would be equal as well; this makes sure that the session really produced
    // events.
    EXPECT_GT(first.size(), 40u);
    EXPECT_EQ(session(), first);
}

} // namespace
} // namespace adnet::test
