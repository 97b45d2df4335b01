// The primary sandbox's four full-screen formats: loads, the viewer's event
// sequences, used-up and destroyed ads.
#include "SandboxHost.h"

#include "adnet/SandboxValues.h"

namespace adnet::test {
namespace {

enum class Format { Interstitial, Rewarded, RewardedInterstitial, AppOpen };

// `pays` tells whether a show that runs to completion gives a reward before it closes.
struct FormatCase {
    Format format;
    AdSlot slot;
    bool pays;
};

// The tests loop over this table, so a format added here also needs a case in Loader's load() and
// show().
const FormatCase kFormats[] = {
    {Format::Interstitial, AdSlot::PrimaryInterstitial, false},
    {Format::Rewarded, AdSlot::PrimaryRewarded, true},
    {Format::RewardedInterstitial, AdSlot::PrimaryRewardedInterstitial, true},
    {Format::AppOpen, AdSlot::PrimaryAppOpen, false},
};

// Records the outcome of a load; an ad that arrives gets every event recorded.
class Loader {
public:
    // The load callbacks and event handlers capture this Loader, so it must outlive any pending
    // load and the ad it holds. The tests declare it after the host, which it refers to.
    explicit Loader(SandboxHost& host) : host_(host) {}

    // Each format has its own load call and ad type, so the callback is instantiated per type; the
    // result ends up in `ad` through the common base.
    void load(Format format, const std::string& unit) {
        auto& primary = host_.primary();
        switch (format) {
        case Format::Interstitial: primary.loadInterstitial(unit, {}, completion<InterstitialAd>()); break;
        case Format::Rewarded: primary.loadRewarded(unit, {}, completion<RewardedAd>()); break;
        case Format::RewardedInterstitial:
            primary.loadRewardedInterstitial(unit, {}, completion<RewardedInterstitialAd>());
            break;
        case Format::AppOpen: primary.loadAppOpen(unit, {}, completion<AppOpenAd>()); break;
        }
    }

    // Shows through the format's own call, with a reward handler for the paying ones.
    void show(Format format) {
        // Handed only to the two rewarded formats; the other show calls take no handler.
        auto reward = [this](const Reward& r) { host_.record(fmt::format("reward {} {}", r.amount, r.type)); };
        switch (format) {
        // The cast is to a reference, so a format that does not match the loaded ad throws
        // std::bad_cast. `ad` must be set before show() is called.
        case Format::Interstitial: dynamic_cast<InterstitialAd&>(*ad).show(); break;
        case Format::Rewarded: dynamic_cast<RewardedAd&>(*ad).show(reward); break;
        case Format::RewardedInterstitial: dynamic_cast<RewardedInterstitialAd&>(*ad).show(reward); break;
        case Format::AppOpen: dynamic_cast<AppOpenAd&>(*ad).show(); break;
        }
    }

    // The latest ad that arrived, or null. Loader holds the only lasting reference, so resetting
    // it is how a test releases the ad.
    std::shared_ptr<FullScreenAd> ad;

private:
    // Builds the callback that sorts a load into three log lines: "error ..." when an error came,
    // "neither" when there is no error and no ad, and "loaded ..." when an ad came.
    template <class Ad>
    PrimaryNetwork::LoadCallback<Ad> completion() {
        return [this](std::shared_ptr<Ad> loaded, std::optional<AdError> error) {
            if (error) return host_.record("error " + error->toString());
            if (!loaded) return host_.record("neither");
            host_.record("loaded " + loaded->responseInfo().toString());
            // Has to happen before the move below, which leaves `loaded` null.
            attach(*loaded);
            ad = std::move(loaded);
        };
    }

    // Works on the base class, so one set of handlers serves all four formats. A test may replace
    // a handler afterwards, as the release test does.
    void attach(FullScreenAd& target) {
        auto& e = target.events;
        e.paid = [this](const AdValue& v) { host_.record(fmt::format("paid {} {}", v.micros, v.currency)); };
        e.impressionRecorded = host_.recorder("impression");
        e.clicked = host_.recorder("clicked");
        e.fullScreenContentOpened = host_.recorder("opened");
        e.fullScreenContentClosed = host_.recorder("closed");
        e.fullScreenContentFailed = [this](const AdError& error) { host_.record("failed " + error.toString()); };
    }

    SandboxHost& host_;
};

TEST(PrimaryFullScreen, LoadOutcomesArriveAfterTheLatencyForEveryFormat) {
    const std::pair<LoadOutcome, std::string> outcomes[] = {
        {LoadOutcome::Fill, "12 loaded Response ID: sandbox-1, Ad source: Sandbox, Ad unit: unit-7"},
        {LoadOutcome::Error, "12 error Code: 3, Message: No fill."},
        {LoadOutcome::Empty, "12 neither"},
    };
    for (const auto& f : kFormats) {
        for (const auto& [outcome, arrival] : outcomes) {
            // A fresh host for each combination restarts the frame count and the response ids, so
            // "12" and "sandbox-1" hold for all of them.
            SandboxHost host;
            host.script().setLoad(f.slot, outcome);
            Loader loader(host);
            loader.load(f.format, "unit-7");
            // 12 frames at 60 per second are 0.2 s, the default load latency seen from frame 0.
            host.frames(12);
            EXPECT_EQ(host.log, (Log{fmt::format("0 trace ad {} load unit-7", slotName(f.slot)), arrival}));
            EXPECT_EQ(loader.ad != nullptr, outcome == LoadOutcome::Fill);
            if (loader.ad) {
                EXPECT_TRUE(loader.ad->canShowAd());
            }
        }
    }
}

// The viewer: loaded in frame 1, shown right after it, show latency 1 s.
TEST(PrimaryFullScreen, ShowSequencesPerOutcome) {
    for (const auto& f : kFormats) {
        // The show call is made after frame 1, so the opening events come in frame 2 and the
        // ending in frame 61, 60 frames or 1 s after the call.
        const std::string show = fmt::format("1 trace ad {} show", slotName(f.slot));
        const Log opened{"2 opened", "2 impression", "2 paid 1000 USD"};
        const std::pair<ShowOutcome, Log> outcomes[] = {
            {ShowOutcome::Complete, f.pays ? Log{"61 reward 10 coins", "61 closed"} : Log{"61 closed"}},
            {ShowOutcome::Skip, Log{"61 closed"}},
            {ShowOutcome::Fail, Log{"61 failed Code: 0, Message: The ad failed to show."}},
        };
        for (const auto& [outcome, ending] : outcomes) {
            SandboxHost host;
            // With no latency the ad still arrives through the queue, in the next frame.
            host.script().setLoad(f.slot, LoadOutcome::Fill, 0.0);
            host.script().setShow(f.slot, outcome);
            Loader loader(host);
            loader.load(f.format, "u");
            host.frame();
            ASSERT_TRUE(loader.ad);
            host.log.clear();
            loader.show(f.format);
            EXPECT_FALSE(loader.ad->canShowAd()) << "a shown ad is used up";
            // Runs to frame 71, past the ending in 61, so that a late or doubled event would be
            // noticed.
            host.frames(70);
            Log expected{show};
            // A failing show never opens: it logs its trace line and the failure, with no
            // impression and no payment.
            if (outcome != ShowOutcome::Fail) expected.insert(expected.end(), opened.begin(), opened.end());
            expected.insert(expected.end(), ending.begin(), ending.end());
            EXPECT_EQ(host.log, expected) << slotName(f.slot);
        }
    }
}

TEST(PrimaryFullScreen, ShowingAUsedUpAdFailsAtOnce) {
    SandboxHost host;
    // A show of 0.1 s takes 6 frames: shown at frame 12, it is over around frame 18, well before
    // the second attempt at frame 22.
    host.script().setShow(AdSlot::PrimaryInterstitial, ShowOutcome::Complete, 0.1);
    Loader loader(host);
    loader.load(Format::Interstitial, "u");
    host.frames(12);
    loader.show(Format::Interstitial);
    host.frames(10);
    host.log.clear();
    // The call is traced at once even though it is refused; the error follows in the next frame.
    loader.show(Format::Interstitial);
    host.frame();
    EXPECT_EQ(host.log, (Log{"22 trace ad primary.interstitial show",
                             "23 failed Code: 1, Message: The ad has already been shown."}));
}

// However the game lets go of an ad, nothing reaches it afterwards.
TEST(PrimaryFullScreen, ADestroyedOrReleasedAdGetsNoCallback) {
    enum class LetGo { Destroy, Release, DestroyInOpenedHandler };
    for (const auto letGo : {LetGo::Destroy, LetGo::Release, LetGo::DestroyInOpenedHandler}) {
        SandboxHost host;
        Loader loader(host);
        loader.load(Format::Rewarded, "u");
        host.frames(12);
        loader.show(Format::Rewarded);
        // Watches the ad without keeping it alive, to prove at the end that the object is really
        // gone and not held by a pending show.
        const std::weak_ptr<FullScreenAd> watch = loader.ad;
        switch (letGo) {
        case LetGo::Destroy: loader.ad->destroy(); break;
        case LetGo::Release: loader.ad.reset(); break;
        case LetGo::DestroyInOpenedHandler:
            // Replaces the handler set by attach(). It drops the last lasting reference while the
            // ad's own event is running, and the impression and payment that normally follow in
            // the same frame must not come.
            loader.ad->events.fullScreenContentOpened = [&] {
                host.record("opened");
                loader.ad->destroy();
                loader.ad.reset();
            };
            break;
        }
        // Removes the load, show and destroy traces written so far, so the first two cases must
        // end with an empty log.
        host.log.clear();
        // 120 frames are 2 s, twice the show latency, so a reward or close still pending would
        // have arrived.
        host.frames(120);
        if (letGo == LetGo::DestroyInOpenedHandler)
            EXPECT_EQ(host.log, (Log{"13 opened", "13 trace ad primary.rewarded destroy"}));
        else
            EXPECT_TRUE(host.log.empty()) << host.log.front();
        // After destroy() alone the loader still holds the ad, so only the other two cases can
        // expect it to be freed.
        EXPECT_TRUE(watch.expired() || letGo == LetGo::Destroy);
    }
}

TEST(PrimaryFullScreen, ShowSettingIsReadAtTheShowCall) {
    SandboxHost host;
    Loader loader(host);
    loader.load(Format::Interstitial, "u");
    host.frames(12);
    loader.show(Format::Interstitial);
    // Changed right after the show call and before any frame. If the setting were read later, the
    // log would end in a failure; instead the show closes at frame 72, 60 frames after the call at
    // 12.
    host.script().setShow(AdSlot::PrimaryInterstitial, ShowOutcome::Fail, 0.0);
    host.frames(60);
    EXPECT_EQ(host.log.back(), "72 closed");
}

TEST(PrimaryNetwork, InitializeCompletesAtTheNextFrame) {
    SandboxHost host;
    // The callback does not run inside initialize(): the log has it in frame 1, not 0.
    host.primary().initialize(host.recorder("initialized"));
    host.frame();
    EXPECT_EQ(host.log, Log{"1 initialized"});
}

TEST(PrimaryNetwork, AppStateReachesLiveSubscribersAtTheNextFrame) {
    SandboxHost host;
    // The returned subscription has to be kept, since dropping it ends the deliveries.
    auto first =
        host.primary().subscribeAppState([&](AppState s) { host.record(fmt::format("first {}", appStateName(s))); });
    auto second =
        host.primary().subscribeAppState([&](AppState s) { host.record(fmt::format("second {}", appStateName(s))); });
    host.primary().notifyAppState(AppState::Background);
    host.frame();
    host.primary().notifyAppState(AppState::Foreground);
    second.reset(); // before the delivery: it hears nothing more
    host.frame();
    // Assigning an empty value unsubscribes the last listener, so the third notification adds no
    // line in frame 3.
    first = {};
    host.primary().notifyAppState(AppState::Background);
    host.frame();
    EXPECT_EQ(host.log, (Log{"1 first Background", "1 second Background", "2 first Foreground"}));
}

} // namespace
} // namespace adnet::test
