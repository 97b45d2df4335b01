// The ad manager's set-up: what it hides, which identifiers every request
// carries, who holds `instance`, the Android keys, and survival across loads.
#include "AdsWorld.h"

#include "ads/GDPRScript.h"

namespace ads::test {
namespace {

// Checks what the ad manager requests and hides at set-up, and which run and which manager
// `instance` leads to afterwards. loadsTraced reduces a world's trace to the primary network's
// load lines in request order, so a test can compare slots, identifiers and sequence together.
// Switches and identifiers are configured before the scene starts, since set-up reads them and
// sends the requests. The later tests cover separate runs in one process, survival across scene
// loads, and keys that restart a paused game.
std::vector<std::string> loadsTraced(const std::vector<std::string>& trace) {
    std::vector<std::string> loads;
    // Both conditions are needed: the prefix alone would also keep show lines such as "ad
    // primary.interstitial show".
    for (const std::string& line : trace)
        if (line.starts_with("ad primary.") && line.find(" load ") != std::string::npos) loads.push_back(line);
    return loads;
}

TEST_F(AdsTest, SetUpHidesItsCoversAndRequestsEverySwitchedOnFormatWithTheTestIdentifiers) {
    startInMenu(1);
    for (const char* name : {"adLoadingScreen", "topBannerBg", "largeBannerBg", "largeBannerLoading"})
        EXPECT_FALSE(active(name)) << name;
    // The shipped scene: the top banner off, the rewarded ad before the rewarded interstitial.
    EXPECT_EQ(loadsTraced(trace), (std::vector<std::string>{
                                      "ad primary.abbanner load ca-app-pub-3940256099942544/6300978111",
                                      "ad primary.largebanner load ca-app-pub-3940256099942544/6300978111",
                                      "ad primary.interstitial load ca-app-pub-3940256099942544/1033173712",
                                      "ad primary.rewarded load ca-app-pub-3940256099942544/5224354917",
                                      "ad primary.rewarded_interstitial load ca-app-pub-3940256099942544/5354046379",
                                      "ad primary.app_open load ca-app-pub-3940256099942544/3419835294",
                                  }));
    EXPECT_EQ(manager().idApp, "ca-app-pub-3940256099942544~3347511713");
}

TEST_F(AdsTest, WithoutTestModeTheConfiguredIdentifiersAreUsed) {
    configure("AdsManager", "testAds", false);
    // The top banner is off in the shipped scene; switched on, it is requested before the other
    // formats, which is why the check below looks at the front of the list.
    configure("AdsManager", "bannerAd", true);
    configure("AdsManager", "idInterstitial", std::string("unit/interstitial"));
    startInMenu(1);
    const auto loads = loadsTraced(trace);
    EXPECT_EQ(loads.front(), "ad primary.banner load ca-app-pub-0000000000000000/0000000001");
    // Searched for rather than indexed, so this test does not fix the interstitial's place in the
    // order.
    EXPECT_NE(std::find(loads.begin(), loads.end(), "ad primary.interstitial load unit/interstitial"), loads.end());
}

TEST_F(AdsTest, WithEverySwitchOffNothingIsRequestedAndForegroundReturnsAreSilent) {
    // The top banner is missing from this list because the shipped scene already has it off.
    for (const char* sw :
         {"abBannerAd", "largeBannerAd", "interstitialAd", "rewardedInterstitial", "rewardedVideo", "appOpen"})
        configure("AdsManager", sw, false);
    startInMenu();
    EXPECT_TRUE(loadsTraced(trace).empty());
    mark();
    sandbox.primary().notifyAppState(adnet::AppState::Foreground);
    frames(2);
    EXPECT_TRUE(logSinceMark().empty());
}

TEST_F(AdsTest, ASecondManagerRunsItsOwnSetUpButLeavesTheRoleToTheFirst) {
    startInMenu();
    AdsManager& first = manager();
    engine::GameObject& other = rt.createObject("SecondAdsManager");
    AdsManager& second = other.addComponent<AdsManager>();
    // These fields are set before the next frame, which runs the set-up that reads them. The
    // second manager gets a cover of its own, so hiding it cannot touch the first one's.
    second.adLoadingScreen = rt.createObject("otherCover", &other);
    second.interstitialAd = true;
    mark();
    frames(1);
    EXPECT_EQ(AdsManager::instance(rt).get(), &first);
    // Counted since the mark, so the first manager's start-up request is left out and this one is
    // the second manager's.
    EXPECT_EQ(logged("Loading interstitial ad."), 1);
    // It is kept across scene loads even though it does not hold the role.
    EXPECT_TRUE(other.persistent());
}

// Two runs alive in one process (tests, random play) each reach their own
// managers through `instance`, so the second's rewarded ad pays the second.
TEST(AdsSessions, TwoRunsInOneProcessEachReachTheirOwnManagersAndPayouts) {
    AdsWorld first;
    AdsWorld second;
    startReady(first, {.rewarded = true});
    startReady(second, {.rewarded = true});
    for (AdsWorld* world : {&first, &second}) {
        ASSERT_TRUE(GDPRScript::instance(world->rt));
        // Comparing runtime addresses catches an `instance` kept once for the whole process, which
        // would hand one world the other's components.
        for (const engine::Component* held : std::initializer_list<const engine::Component*>{
                 &world->manager(), &world->dispatcher(), &world->altInterstitial(), &world->altRewarded(),
                 GDPRScript::instance(world->rt).get()})
            EXPECT_EQ(&held->runtime(), &world->rt);
    }
    second.manager().RewardedAdmob_altRewarded();
    second.seconds(3.0);
    // The first world is advanced as well, so that a payout sent to the wrong run would have time
    // to show up.
    first.seconds(3.0);
    EXPECT_TRUE(second.dispatcher().menuRewardCheck);
    EXPECT_FALSE(first.dispatcher().menuRewardCheck);
}

TEST_F(AdsTest, FromTheLoadingSceneTheWholeRunObjectsSurviveEveryLoad) {
    startAtLoading();
    // The address is kept to prove that the same manager survives both loads, not an equal one
    // built by a later scene.
    AdsManager* m = &manager();
    loadScene(kMenu);
    loadScene(kGamePlay);
    EXPECT_EQ(AdsManager::instance(rt).get(), m);
    EXPECT_TRUE(InterstitialAdsAlt::instance(rt));
    EXPECT_TRUE(RewardedAdsAlt::instance(rt));
    EXPECT_TRUE(manager().interstitial);
    // A second cover would mean that a scene load had left a duplicate of the manager's objects
    // behind.
    EXPECT_EQ(rt.findAllNamed("adLoadingScreen").size(), 1u);
}

struct KeyCase {
    const char* name;
    engine::Platform platform;
    engine::Key key;
    bool hold; // held through the frame rather than released in it
    // Each case starts from a time scale of 0, so 1 means the key resumed time and 0 means it was
    // ignored.
    float timeScaleAfter;
};

TEST(AdsKeys, BackHomeAndMenuResumeTimeOnAndroidOnly) {
    // Back and Home act on release while Menu acts as long as it is down; the held Back row and
    // the desktop rows pin the cases that must do nothing.
    const KeyCase cases[] = {
        {"Back released", engine::Platform::Android, engine::Key::Escape, false, 1.0f},
        {"Home released", engine::Platform::Android, engine::Key::Home, false, 1.0f},
        {"Menu held", engine::Platform::Android, engine::Key::Menu, true, 1.0f},
        {"Back held, not released", engine::Platform::Android, engine::Key::Escape, true, 0.0f},
        {"Back released on desktop", engine::Platform::Desktop, engine::Key::Escape, false, 0.0f},
        {"Menu held on desktop", engine::Platform::Desktop, engine::Key::Menu, true, 0.0f},
    };
    for (const KeyCase& c : cases) {
        // A fresh world for each row, so no key state or time scale carries over from the row
        // before.
        AdsWorld world(c.platform);
        world.startInMenu(2);
        world.rt.setTimeScale(0.0f); // the gameplay pause
        world.rt.input().pressKey(c.key);
        world.frames(1);
        // Released between the two frames, so the first sees the key down and the second sees its
        // release.
        if (!c.hold) world.rt.input().releaseKey(c.key);
        world.frames(1);
        EXPECT_EQ(world.rt.timeScale(), c.timeScaleAfter) << c.name;
        // Only the "Menu held" row on Android gets here.
        if (c.hold && c.timeScaleAfter == 1.0f) {
            // Held: forced back to 1 on every frame it stays down.
            world.rt.setTimeScale(0.0f);
            world.frames(1);
            EXPECT_EQ(world.rt.timeScale(), 1.0f) << c.name;
        }
    }
}

} // namespace
} // namespace ads::test
