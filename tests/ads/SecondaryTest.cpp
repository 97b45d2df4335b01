// The secondary network's wrappers: readiness flags raised by requests, the
// manager's cover around their shows, and what each ending does.
#include "AdsWorld.h"

namespace ads::test {
namespace {

TEST_F(AdsTest, BothFlagsAreUpRightAfterStartEvenThoughNothingCouldLoad) {
    script().setLoad(adnet::AdSlot::SecondaryInterstitial, adnet::LoadOutcome::Error);
    script().setLoad(adnet::AdSlot::SecondaryRewarded, adnet::LoadOutcome::Empty);
    startInMenu();
    // Ready here means requested, not loaded: the request itself raises the flag, so a chain may
    // pick this format and find nothing to show.
    EXPECT_TRUE(altInterstitial().altinterstitialReady);
    EXPECT_TRUE(altRewarded().rewardedAdReady);
    // Each failure requests again at once, which keeps the flag up.
    EXPECT_GE(logged("Error loading Ad Unit: Interstitial_Android - INTERNAL_ERROR - Internal error."), 1);
    EXPECT_GE(logged("Error loading Ad Unit Rewarded_Android: NO_FILL - No fill."), 1);
    // The first request plus at least one retry. The check is a lower bound because the number of
    // retries depends on how many frames the start runs.
    EXPECT_GE(logged("Loading Ad: Interstitial_Android"), 2);
    EXPECT_GE(logged("Loading Ad: Rewarded_Android"), 2);
}

TEST_F(AdsTest, ASecondaryInterstitialShowsBehindTheCoverAndReloadsWhenOver) {
    startInMenu();
    EXPECT_EQ(logged("Secondary network initialization complete."), 1);
    mark();
    manager().AltInterstitial();
    EXPECT_TRUE(active("adLoadingScreen"));
    // This reaches the show but not its end, the only stretch in which the flag is down while the
    // cover is still up.
    seconds(1.0);
    EXPECT_FALSE(altInterstitial().altinterstitialReady); // lowered by the show
    EXPECT_TRUE(active("adLoadingScreen"));
    seconds(1.1);
    // No loaded line appears yet, so the flag checked next was raised by the new request and not
    // by its answer.
    EXPECT_EQ(logSinceMark(), (std::vector<LogLine>{info("Showing Ad: Interstitial_Android"),
                                                    info("Loading Ad: Interstitial_Android")}));
    EXPECT_TRUE(altInterstitial().altinterstitialReady);
    EXPECT_FALSE(active("adLoadingScreen"));
}

TEST_F(AdsTest, ASkippedSecondaryVideoPaysNothingRequestsNothingAndDropsTheCover) {
    script().setShow(adnet::AdSlot::SecondaryRewarded, adnet::ShowOutcome::Skip);
    startInMenu();
    mark();
    manager().AltRewarded_RewardedAdmob();
    seconds(2.5);
    EXPECT_TRUE(logSinceMark().empty());
    // Only a request raises the flag again, and a skipped video makes none, so it stays as the
    // show left it.
    EXPECT_FALSE(altRewarded().rewardedAdReady);
    EXPECT_FALSE(dispatcher().menuRewardCheck);
    EXPECT_FALSE(active("adLoadingScreen"));

    // With the flag down and no primary rewarded ad held, the chain loads,
    // which raises the flag for the next press.
    manager().DestroyRewardedAd();
    // The mark follows the destroy so that only the chain's own line is compared. That line and
    // the flag are checked without advancing time, since the request goes out within the call.
    mark();
    manager().AltRewarded_RewardedAdmob();
    EXPECT_EQ(logSinceMark(), std::vector<LogLine>{info("Loading Ad: Rewarded_Android")});
    EXPECT_TRUE(altRewarded().rewardedAdReady);
}

// The last row of the table completes a show of the other placement, which separates the placement
// check from the completion check.
struct EndingCase {
    const char* placement;
    adnet::SecondaryShowCompletion state;
    bool pays; // and reloads
};

TEST_F(AdsTest, OnlyACompletedShowOfItsOwnPlacementPaysAndReloadsYetEveryEndingDropsTheCover) {
    startInMenu();
    const EndingCase cases[] = {
        {"Rewarded_Android", adnet::SecondaryShowCompletion::Completed, true},
        {"Rewarded_Android", adnet::SecondaryShowCompletion::Skipped, false},
        {"Rewarded_Android", adnet::SecondaryShowCompletion::Undetermined, false},
        {"Interstitial_Android", adnet::SecondaryShowCompletion::Completed, false},
    };
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(std::string(c.placement) + " " + std::string(adnet::name(c.state)));
        // A paying row leaves the payout flag and the ready flag raised and the cover down, so all
        // three are set again before each row. Otherwise a row that pays nothing would fail on
        // what the row before left behind.
        dispatcher().menuRewardCheck = false;
        altRewarded().rewardedAdReady = false; // as the show left it
        engine::setActive(manager().adLoadingScreen, true);
        mark();
        // The handler is called directly, with no show running, so each pair of placement and
        // state can be tried, including ones a scripted show would not produce here.
        altRewarded().OnAltAdsShowComplete(c.placement, c.state);
        const std::vector<LogLine> paid{info("Secondary network rewarded ad completed."),
                                        info("Loading Ad: Rewarded_Android")};
        EXPECT_EQ(logSinceMark(), c.pays ? paid : std::vector<LogLine>{});
        EXPECT_EQ(dispatcher().menuRewardCheck, c.pays);
        // The flag follows pays because the reload is what raises it, and only the paying row
        // reloads.
        EXPECT_EQ(altRewarded().rewardedAdReady, c.pays);
        EXPECT_FALSE(active("adLoadingScreen"));
    }
}

TEST_F(AdsTest, ACompletedSecondaryVideoPaysTheActiveScenesFlagAndReloads) {
    startInMenu();
    loadScene(kGamePlay);
    frames(30);
    mark();
    manager().RewardedAlt();
    seconds(2.5);
    // The rewarded wrapper logs nothing when its show starts, unlike the interstitial one, so the
    // first line is already the completion.
    EXPECT_EQ(logSinceMark(),
              (std::vector<LogLine>{info("Secondary network rewarded ad completed."),
                                    info("Loading Ad: Rewarded_Android"), info("Ad Loaded: Rewarded_Android")}));
    // The flag is chosen by the scene active at the payout, so having started in the menu makes no
    // difference.
    EXPECT_TRUE(dispatcher().gamePlayRewardCheck);
    EXPECT_FALSE(dispatcher().menuRewardCheck);
}

TEST_F(AdsTest, ASecondaryShowWithNothingLoadedFailsDropsTheCoverAndReloads) {
    // The scripted answer must stay outstanding while the show is tried. An empty answer inside
    // the marked stretch would add its own error and another request to the exact list below.
    script().setLoad(adnet::AdSlot::SecondaryRewarded, adnet::LoadOutcome::Empty, 5.0);
    startInMenu();
    mark();
    manager().RewardedAlt();
    seconds(1.1);
    EXPECT_EQ(logSinceMark(),
              (std::vector<LogLine>{info("Error showing Ad Unit Rewarded_Android: NOT_READY - Placement is not ready."),
                                    info("Loading Ad: Rewarded_Android")}));
    EXPECT_FALSE(active("adLoadingScreen"));
    // Nothing has loaded, yet the flag is up again because the failed show made a new request.
    EXPECT_TRUE(altRewarded().rewardedAdReady);
}

TEST_F(AdsTest, ThePausedChainShowsTheSecondaryInterstitialAtOnceWithoutTheCover) {
    startInMenu();
    // At scale zero a delayed show would wait until time runs again, so this chain has to show
    // within the call. The checks below therefore advance no time.
    rt.setTimeScale(0.0f);
    mark();
    manager().ForPaused_AltInterstitial_InterstitialAdmob();
    EXPECT_EQ(traced("ad secondary.interstitial show"), 1);
    EXPECT_FALSE(active("adLoadingScreen"));
}

} // namespace
} // namespace ads::test
