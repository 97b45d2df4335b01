// The primary full-screen formats: the exact lines of a whole show, the
// not-ready paths, the cover, and a delayed show whose ad went away.
#include "AdsWorld.h"

namespace ads::test {
namespace {

// Plays the primary full-screen formats from the show request to its aftermath, on scripted ad
// outcomes and simulated time. Load outcomes meant for the first requests are scripted before
// startInMenu, because set-up already sends those requests. A test then calls a show method and
// advances the clock past the one-second wait behind the cover. Where the log since mark() is
// compared as a whole, an extra, missing or reordered line fails. The trace tells whether the
// network was asked to show, and the cover must be down once a show has ended or been refused.
TEST_F(AdsTest, AnInterstitialShownAndClosedLogsEveryStepAndRequestsTheNext) {
    startInMenu();
    ASSERT_TRUE(manager().interstitial);
    mark();
    manager().ShowInterstitialAd();
    EXPECT_TRUE(active("adLoadingScreen")); // up during the one-second wait
    seconds(2.5);
    // The old ad is destroyed before its replacement is requested. Set-up sends six primary
    // requests with the shipped switches, so the replacement is the seventh and its response ID
    // ends in 7; changing the number of start-up requests changes this line.
    const std::vector<LogLine> expected{
        info("Showing interstitial ad."),
        info("Interstitial ad full screen content opened."),
        info("Interstitial ad recorded an impression."),
        info("Interstitial ad paid 1000 USD."),
        info("Interstitial ad full screen content closed."),
        info("Destroying interstitial ad."),
        info("Loading interstitial ad."),
        info("Interstitial ad loaded with response : Response ID: sandbox-7, Ad source: Sandbox, "
             "Ad unit: ca-app-pub-3940256099942544/1033173712"),
    };
    EXPECT_EQ(logSinceMark(), expected);
    EXPECT_FALSE(active("adLoadingScreen"));
}

TEST_F(AdsTest, ARewardedAdPaysOnItsRewardAndRequestsTheNextOnClose) {
    startInMenu();
    mark();
    manager().ShowRewardAd();
    seconds(2.5);
    const std::vector<LogLine> expected{
        info("Showing rewarded ad."),
        info("Rewarded ad full screen content opened."),
        info("Rewarded ad recorded an impression."),
        info("Rewarded ad paid 1000 USD."),
        info("Rewarded ad granted a reward: 10 coins"),
        info("GiveReward"),
        info("Rewarded ad full screen content closed."),
        info("Destroying rewarded ad."),
        info("Loading rewarded ad."),
        info("Rewarded ad loaded with response : Response ID: sandbox-7, Ad source: Sandbox, "
             "Ad unit: ca-app-pub-3940256099942544/5224354917"),
    };
    // The reward lines come before the close, so the payout does not depend on the ad being
    // closed.
    EXPECT_EQ(logSinceMark(), expected);
    EXPECT_TRUE(dispatcher().menuRewardCheck);
}

TEST_F(AdsTest, AFailedOpenDropsTheCoverAndRequestsAgainWithoutPaying) {
    script().setShow(adnet::AdSlot::PrimaryRewardedInterstitial, adnet::ShowOutcome::Fail);
    startInMenu();
    mark();
    manager().ShowRewardedInterstitialAd();
    seconds(2.1);
    // No line announces this show, unlike the other two formats; the failure is the first thing
    // logged.
    const std::vector<LogLine> expected{
        error("Rewarded interstitial ad failed to open full screen content with error : "
              "Code: 0, Message: The ad failed to show."),
        info("Destroying rewarded interstitial ad."),
        info("Loading rewarded interstitial ad."),
    };
    EXPECT_EQ(logSinceMark(), expected);
    EXPECT_FALSE(active("adLoadingScreen"));
    // A paid reward would credit "Cash", and the key must be absent altogether: even a stored zero
    // would fail here.
    EXPECT_FALSE(rt.store().contains("Cash"));
}

// Found by random play: loads asked for before a show may complete during it.
// The ad on screen must outlive its replacement in the slot, or its late
// failure (and its close, its reward) never arrives and the cover stays up.
TEST_F(AdsTest, ALoadCompletingDuringAShowLeavesThatShowItsEvents) {
    using adnet::AdSlot;
    // An empty first load leaves the slot unfilled, so both early shows below take the not-ready
    // path, which sends a request each time.
    script().setLoad(AdSlot::PrimaryRewarded, adnet::LoadOutcome::Empty);
    startInMenu();
    // Outcome and delay are taken when a load is requested, so the two requests can differ: one
    // lands after 0.2 s, the other after 2.0 s.
    script().setLoad(AdSlot::PrimaryRewarded, adnet::LoadOutcome::Fill, 0.2);
    manager().ShowRewardAd(); // not ready: it asks for one
    script().setLoad(AdSlot::PrimaryRewarded, adnet::LoadOutcome::Fill, 2.0);
    manager().ShowRewardAd(); // none held yet, so none destroyed: two loads out
    seconds(0.5);
    ASSERT_TRUE(manager().rewardedAd.ready());
    // Counted from the two requests: this show is asked for at 0.5 s, opens at 1.5 s, and its
    // failure is due at about 3.5 s. The slow load lands at 2.0 s, in between.
    script().setShow(AdSlot::PrimaryRewarded, adnet::ShowOutcome::Fail, 2.0);
    mark();
    manager().ShowRewardAd(); // on screen from 1 s on; the second load lands at about 2 s
    seconds(2.0);
    const auto lines = logSinceMark();
    // The fast load was logged before the mark, so the one line counted here belongs to the slow
    // load.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const LogLine& l) { return l.text.starts_with("Rewarded ad loaded with response"); }),
              1)
        << "the second load landed during the show";
    EXPECT_TRUE(active("adLoadingScreen")) << "the show has not ended yet";
    seconds(2.0);
    EXPECT_EQ(logged("Rewarded ad failed to open full screen content with error : "
                     "Code: 0, Message: The ad failed to show."),
              1);
    EXPECT_FALSE(active("adLoadingScreen"));
}

struct NotReadyCase {
    void (AdsManager::*show)();
    // The whole log of the call, in order, so the interstitial's single line also proves that no
    // request followed.
    std::vector<LogLine> lines;
};

TEST_F(AdsTest, ShowingAFormatThatIsNotReadyDropsTheCoverAndSaysSo) {
    for (auto slot : {adnet::AdSlot::PrimaryInterstitial, adnet::AdSlot::PrimaryRewarded,
                      adnet::AdSlot::PrimaryRewardedInterstitial})
        script().setLoad(slot, adnet::LoadOutcome::Error);
    startInMenu();
    const NotReadyCase cases[] = {
        // The interstitial asks for nothing; the paying formats request a new ad.
        {&AdsManager::ShowInterstitialAd, {error("Interstitial ad is not ready yet.")}},
        {&AdsManager::ShowRewardAd, {error("Rewarded ad is not ready yet."), info("Loading rewarded ad.")}},
        {&AdsManager::ShowRewardedInterstitialAd,
         {error("Rewarded interstitial ad is not ready yet."), info("Loading rewarded interstitial ad.")}},
    };
    for (const NotReadyCase& c : cases) {
        // Without this the cover would already be down, and the last check would pass even if the
        // refusal never touched it.
        engine::setActive(manager().adLoadingScreen, true); // put up by someone else
        mark();
        (manager().*c.show)();
        // No time passes after the call: the refusal, the new request and the dropping of the
        // cover all happen inside it.
        EXPECT_EQ(logSinceMark(), c.lines);
        EXPECT_FALSE(active("adLoadingScreen"));
    }
}

struct GoneCase {
    void (AdsManager::*show)();
    void (AdsManager::*destroy)();
    const char* line;
    // The trace text that would appear if the slot's ad were really shown.
    const char* slotShow;
};

TEST_F(AdsTest, ADelayedShowWhoseAdWasDestroyedShowsNothingAndDropsTheCover) {
    startInMenu();
    const GoneCase cases[] = {
        {&AdsManager::ShowInterstitialAd, &AdsManager::DestroyAd, "Interstitial ad is not ready yet.",
         "ad primary.interstitial show"},
        {&AdsManager::ShowRewardAd, &AdsManager::DestroyRewardedAd, "Rewarded ad is not ready yet.",
         "ad primary.rewarded show"},
        {&AdsManager::ShowRewardedInterstitialAd, &AdsManager::DestroyRewardedInterstitialAd,
         "Rewarded interstitial ad is not ready yet.", "ad primary.rewarded_interstitial show"},
    };
    for (const GoneCase& c : cases) {
        (manager().*c.show)();
        (manager().*c.destroy)();
        // Marked after the destroy, so its own lines do not count. The one line expected comes
        // from the second readiness check, made when the wait ends; unlike an immediate refusal,
        // it requests no new ad.
        mark();
        seconds(1.1);
        EXPECT_EQ(logSinceMark(), std::vector<LogLine>{error(c.line)});
        EXPECT_EQ(traced(c.slotShow), 0);
        EXPECT_FALSE(active("adLoadingScreen"));
    }
}

TEST_F(AdsTest, AShowAskedForWhilePausedWaitsBehindTheCoverUntilTimeRunsAgain) {
    startInMenu();
    rt.setTimeScale(0.0f);
    mark();
    manager().ShowInterstitialAd();
    // The wait runs on scaled time, so none of these three seconds counts towards it.
    seconds(3.0);
    EXPECT_TRUE(active("adLoadingScreen"));
    EXPECT_EQ(traced("ad primary.interstitial show"), 0);
    rt.setTimeScale(1.0f);
    // The full second is still owed after the pause, and 1.1 s is just enough to cover it.
    seconds(1.1);
    EXPECT_EQ(traced("ad primary.interstitial show"), 1);
}

} // namespace
} // namespace ads::test
