// The sandbox's screen: what a viewer sees of banners, full-screen ads and the
// consent form, and how the viewer's close and answer end them. The automatic
// path (interactive off) is the rest of this suite, unchanged.
#include "SandboxHost.h"

#include "adnet/SandboxScreen.h"

namespace adnet::test {
namespace {

struct FormatCase {
    AdSlot slot;
    bool pays;
    std::string_view title;
};

const FormatCase kFormats[] = {
    {AdSlot::PrimaryInterstitial, false, "Test ad: interstitial"},
    {AdSlot::PrimaryRewarded, true, "Test ad: rewarded"},
    {AdSlot::PrimaryRewardedInterstitial, true, "Test ad: rewarded interstitial"},
    {AdSlot::PrimaryAppOpen, false, "Test ad: app open"},
};

// A full-screen ad of the slot's format, loaded at once; every event it gets
// is logged with `name` in front.
class Watched {
public:
    Watched(SandboxHost& host, AdSlot slot, std::string name = "") : host_(host), slot_(slot), name_(std::move(name)) {
        host.script().setLoad(slot, LoadOutcome::Fill, 0.0);
        auto& primary = host.primary();
        switch (slot) {
        case AdSlot::PrimaryInterstitial: primary.loadInterstitial("u", {}, keep<InterstitialAd>()); break;
        case AdSlot::PrimaryRewarded: primary.loadRewarded("u", {}, keep<RewardedAd>()); break;
        case AdSlot::PrimaryRewardedInterstitial:
            primary.loadRewardedInterstitial("u", {}, keep<RewardedInterstitialAd>());
            break;
        default: primary.loadAppOpen("u", {}, keep<AppOpenAd>()); break;
        }
    }

    void show() {
        auto reward = [this](const Reward& r) { record(fmt::format("reward {} {}", r.amount, r.type)); };
        switch (slot_) {
        case AdSlot::PrimaryInterstitial: dynamic_cast<InterstitialAd&>(*ad).show(); break;
        case AdSlot::PrimaryRewarded: dynamic_cast<RewardedAd&>(*ad).show(reward); break;
        case AdSlot::PrimaryRewardedInterstitial: dynamic_cast<RewardedInterstitialAd&>(*ad).show(reward); break;
        default: dynamic_cast<AppOpenAd&>(*ad).show(); break;
        }
    }

    std::shared_ptr<FullScreenAd> ad;

private:
    void record(const std::string& text) { host_.record(name_ + text); }

    template <class Ad>
    PrimaryNetwork::LoadCallback<Ad> keep() {
        return [this](std::shared_ptr<Ad> loaded, std::optional<AdError>) {
            auto& e = loaded->events;
            e.paid = [this](const AdValue& v) { record(fmt::format("paid {} {}", v.micros, v.currency)); };
            e.impressionRecorded = [this] { record("impression"); };
            e.fullScreenContentOpened = [this] { record("opened"); };
            e.fullScreenContentClosed = [this] { record("closed"); };
            e.fullScreenContentFailed = [this](const AdError& error) { record("failed " + error.toString()); };
            ad = std::move(loaded);
        };
    }

    SandboxHost& host_;
    AdSlot slot_;
    std::string name_;
};

// Shown after frame 1, opened in frame 2: the countdown runs out in frame 302
// (2/60 s + 5 s). The viewer closes in the frame before that or in that very
// frame, after its drain. The show setting's 1 s latency plays no part.
TEST(SandboxScreen, TheViewerEndsAFullScreenShowAndOnlyAFullCountdownPays) {
    for (const auto& f : kFormats) {
        if (!f.pays) continue; // no countdown: the next test
        for (const ShowOutcome setting : {ShowOutcome::Complete, ShowOutcome::Skip}) {
            for (const int closeFrame : {301, 302}) {
                SandboxHost host;
                auto& screen = host.ads().screen();
                screen.setInteractive(true);
                host.script().setShow(f.slot, setting);
                Watched watched(host, f.slot);
                host.frame();
                host.log.clear();
                watched.show();
                EXPECT_FALSE(screen.fullScreen()) << "nothing is on screen before the drain";
                host.frame();
                const auto opened = screen.fullScreen();
                ASSERT_TRUE(opened) << slotName(f.slot);
                EXPECT_EQ(opened->slot, f.slot);
                EXPECT_EQ(opened->title, f.title);
                EXPECT_EQ(opened->pays, f.pays);
                EXPECT_NEAR(opened->secondsLeft, 5.0, 1e-9);
                EXPECT_FALSE(opened->rewardEarned);

                host.frames(closeFrame - 2);
                const bool fullCountdown = closeFrame >= 302;
                const auto beforeClose = screen.fullScreen();
                ASSERT_TRUE(beforeClose) << "the ad waits for its viewer";
                EXPECT_NEAR(beforeClose->secondsLeft, fullCountdown ? 0.0 : 1.0 / 60.0, 1e-9);
                EXPECT_EQ(beforeClose->rewardEarned, f.pays && fullCountdown);
                screen.closeFullScreen();
                EXPECT_FALSE(screen.fullScreen()) << "a closed ad leaves the screen at once";
                host.frames(400);

                Log expected{fmt::format("1 trace ad {} show", slotName(f.slot)), "2 opened", "2 impression",
                             "2 paid 1000 USD"};
                if (f.pays && fullCountdown) expected.push_back("302 reward 10 coins");
                expected.push_back(fmt::format("{} closed", closeFrame + 1));
                EXPECT_EQ(host.log, expected) << slotName(f.slot) << " closed in frame " << closeFrame;
            }
        }
    }
}

// An interstitial or app-open ad asks nothing of its viewer's time: no
// countdown, and closed in the frame it opened it has been seen in full.
TEST(SandboxScreen, AnAdThatDoesNotPayMayBeClosedAtOnce) {
    for (const auto& f : kFormats) {
        if (f.pays) continue;
        SandboxHost host;
        auto& screen = host.ads().screen();
        screen.setInteractive(true);
        Watched watched(host, f.slot);
        host.frame();
        host.log.clear();
        watched.show();
        host.frame();
        const auto opened = screen.fullScreen();
        ASSERT_TRUE(opened) << slotName(f.slot);
        EXPECT_EQ(opened->secondsLeft, 0.0);
        EXPECT_FALSE(opened->rewardEarned);
        screen.closeFullScreen();
        host.frames(400);
        EXPECT_EQ(host.log, (Log{fmt::format("1 trace ad {} show", slotName(f.slot)), "2 opened", "2 impression",
                                 "2 paid 1000 USD", "3 closed"}))
            << slotName(f.slot);
    }
}

TEST(SandboxScreen, AFailingShowStillFailsToOpenAndNeverGoesUp) {
    SandboxHost host;
    host.ads().screen().setInteractive(true);
    host.script().setShow(AdSlot::PrimaryRewarded, ShowOutcome::Fail);
    Watched watched(host, AdSlot::PrimaryRewarded);
    host.frame();
    host.log.clear();
    watched.show();
    for (int frame = 0; frame < 70; ++frame) {
        host.frame();
        EXPECT_FALSE(host.ads().screen().fullScreen());
    }
    EXPECT_EQ(host.log,
              (Log{"1 trace ad primary.rewarded show", "61 failed Code: 0, Message: The ad failed to show."}));
}

// However the game lets go of an ad on screen, it leaves the screen and hears
// nothing more: neither its reward nor a close.
TEST(SandboxScreen, AnAdLetGoOfLeavesTheScreen) {
    enum class LetGo { Destroy, Release, DestroyInPaidHandler };
    for (const auto letGo : {LetGo::Destroy, LetGo::Release, LetGo::DestroyInPaidHandler}) {
        SandboxHost host;
        auto& screen = host.ads().screen();
        screen.setInteractive(true);
        Watched watched(host, AdSlot::PrimaryRewarded);
        host.frame();
        watched.show();
        if (letGo == LetGo::DestroyInPaidHandler)
            watched.ad->events.paid = [&](const AdValue&) { watched.ad->destroy(); };
        host.frame();
        host.log.clear();
        if (letGo == LetGo::Destroy) watched.ad->destroy();
        if (letGo == LetGo::Release) watched.ad.reset();
        EXPECT_FALSE(screen.fullScreen());
        screen.closeFullScreen();
        host.frames(400);
        EXPECT_EQ(host.log, letGo == LetGo::Destroy ? Log{"2 trace ad primary.rewarded destroy"} : Log{});
    }
}

// One full-screen ad at a time: the newer takes the screen and the older ends
// as if its viewer had closed it, before its countdown, so it pays nothing.
TEST(SandboxScreen, ANewerShowTakesTheScreenAndClosesTheOlder) {
    SandboxHost host;
    auto& screen = host.ads().screen();
    screen.setInteractive(true);
    Watched first(host, AdSlot::PrimaryRewarded, "first ");
    Watched second(host, AdSlot::PrimaryRewardedInterstitial, "second ");
    host.frame();
    host.log.clear();
    first.show();
    host.frames(10);
    second.show();
    host.frame();
    ASSERT_TRUE(screen.fullScreen());
    EXPECT_EQ(screen.fullScreen()->slot, AdSlot::PrimaryRewardedInterstitial);
    host.frames(300);
    screen.closeFullScreen();
    host.frames(400);
    EXPECT_EQ(host.log,
              (Log{"1 trace ad primary.rewarded show", "2 first opened", "2 first impression", "2 first paid 1000 USD",
                   "11 trace ad primary.rewarded_interstitial show", "12 second opened", "12 second impression",
                   "12 second paid 1000 USD", "13 first closed", "312 second reward 10 coins", "313 second closed"}));
}

// Banners are listed in either mode while shown, loaded or not, in the order
// the views were made.
TEST(SandboxScreen, BannersAppearWhileShownAndGoWhenHiddenDestroyedOrReleased) {
    for (const bool interactive : {false, true}) {
        SandboxHost host;
        auto& screen = host.ads().screen();
        screen.setInteractive(interactive);
        auto& primary = host.primary();
        const AdSize adaptive = primary.anchoredAdaptiveBannerSize(AdSize::FullWidth);
        auto standard = primary.createBanner("b", AdSize::banner(), AdPosition::TopLeft);
        auto top = primary.createBanner("a", adaptive, AdPosition::Top);
        auto rectangle = primary.createBanner("m", AdSize::mediumRectangle(), AdPosition::BottomLeft);
        standard->loadAd({});
        auto slots = [&] {
            std::vector<AdSlot> shown;
            for (const ScreenBanner& banner : screen.banners()) shown.push_back(banner.slot);
            return shown;
        };

        auto banners = screen.banners();
        ASSERT_EQ(banners.size(), 3u);
        EXPECT_EQ(banners[0].slot, AdSlot::PrimaryBanner);
        EXPECT_EQ(banners[0].size, AdSize::banner());
        EXPECT_EQ(banners[0].position, AdPosition::TopLeft);
        EXPECT_FALSE(banners[0].loaded);
        EXPECT_EQ(banners[1].size, adaptive);
        EXPECT_EQ(banners[1].position, AdPosition::Top);
        EXPECT_EQ(banners[2].slot, AdSlot::PrimaryLargeBanner);
        EXPECT_EQ(banners[2].position, AdPosition::BottomLeft);
        EXPECT_EQ(banners[2].label, "Test ad: 300x250");
        host.frames(12);
        banners = screen.banners();
        EXPECT_TRUE(banners[0].loaded);
        EXPECT_EQ(banners[0].label, "Test ad: 320x50");
        EXPECT_FALSE(banners[1].loaded);

        standard->hide();
        EXPECT_EQ(slots(), (std::vector{AdSlot::PrimaryAbBanner, AdSlot::PrimaryLargeBanner}));
        standard->show();
        top->destroy();
        top->show(); // ignored once destroyed
        EXPECT_EQ(slots(), (std::vector{AdSlot::PrimaryBanner, AdSlot::PrimaryLargeBanner}));
        rectangle.reset();
        EXPECT_EQ(slots(), std::vector{AdSlot::PrimaryBanner});
    }
}

// The dialog stays up until the viewer answers; then the form dismisses as the
// script said at the show call.
TEST(SandboxScreen, TheConsentDialogWaitsForTheAnswer) {
    const std::tuple<bool, std::string, ConsentStatus> cases[] = {
        {true, "32 dismiss ok", ConsentStatus::Obtained},
        {false, "32 dismiss Code: 4, Message: Consent form failed to show.", ConsentStatus::Required},
    };
    for (const auto& [dismissOk, dismissal, status] : cases) {
        SandboxHost host;
        auto& screen = host.ads().screen();
        screen.setInteractive(true);
        host.script().setConsentRequired(true);
        host.script().setConsentDismiss(dismissOk);
        auto& consent = host.primary().consent();
        consent.requestConsentInfoUpdate({}, [](auto) {});
        std::shared_ptr<ConsentForm> form;
        consent.loadForm([&](auto loaded, auto) { form = std::move(loaded); });
        host.frame();
        ASSERT_TRUE(form);
        auto text = [](const std::optional<AdError>& error) { return error ? error->toString() : "ok"; };
        form->show([&](auto error) { host.record("dismiss " + text(error)); });
        form->show([&](auto error) { host.record("again " + text(error)); }); // used up: no second dialog
        form.reset();                                                         // the dialog on screen still answers
        host.script().setConsentDismiss(!dismissOk);
        host.frames(30);
        ASSERT_TRUE(screen.consentForm());
        EXPECT_EQ(screen.consentForm()->title, "Test consent form");
        EXPECT_FALSE(screen.consentForm()->message.empty());
        EXPECT_EQ(consent.consentStatus(), ConsentStatus::Required);
        screen.answerConsentForm();
        EXPECT_FALSE(screen.consentForm());
        host.frame();
        screen.answerConsentForm(); // nothing is up any more
        host.frames(5);
        EXPECT_EQ(host.log, (Log{"2 again Code: 5, Message: The consent form has already been shown.", dismissal}));
        EXPECT_EQ(consent.consentStatus(), status);
    }
}

} // namespace
} // namespace adnet::test
