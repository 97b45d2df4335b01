// The three banner placements: creation at set-up, the show, hide and destroy
// operations with their backdrops, and silence on empty handles.
#include "AdsWorld.h"

#include "engine/Ui.h"

namespace ads::test {
namespace {

using Operation = void (AdsManager::*)();

// Drives the ad manager's banner operations through member pointers and checks the log lines,
// network calls and backdrop states they leave. Configuration and the sandbox script are set
// first, because set-up reads them when it creates the banners and asks for their ads; mark then
// cuts off the set-up's output, so that an operation is judged only by what follows it. This table
// serves the test in which no banner exists and each operation must change nothing.
const Operation kAllBannerOperations[] = {
    &AdsManager::ShowBannerWithShowF,
    &AdsManager::HideBanner,
    &AdsManager::DestroyBaner,
    &AdsManager::ShowAbBannerWithShowF,
    &AdsManager::HideAbBanner,
    &AdsManager::DestroyAbBanner,
    &AdsManager::ShowLargeAdmobBanner,
    &AdsManager::HideLargeAdmobBanner,
    &AdsManager::ShowLargeAdmobBannerWithLoading,
    &AdsManager::HideLargeAdmobBannerWithLoading,
};

TEST_F(AdsTest, BannerOperationsOnEmptyHandlesDoNothingAtAll) {
    // Together with the top banner, which is not made unless bannerAd is switched on, this leaves
    // all three handles empty.
    configure("AdsManager", "abBannerAd", false);
    configure("AdsManager", "largeBannerAd", false);
    startInMenu();
    // Backdrops left in a state that any hide or show would change.
    engine::setActive(manager().topBannerBg, true);
    // With the top backdrop and the cover up and the large backdrop down, a stray hide or a stray
    // show would each be visible.
    engine::setActive(manager().largeBannerLoading, true);
    // Taken after the backdrops are set, since activation changes are traced too.
    mark();
    for (const Operation op : kAllBannerOperations) (manager().*op)();
    EXPECT_TRUE(logSinceMark().empty());
    EXPECT_TRUE(traceSinceMark().empty()); // no network call, no activation change
    EXPECT_TRUE(active("topBannerBg"));
    EXPECT_FALSE(active("largeBannerBg"));
    EXPECT_TRUE(active("largeBannerLoading"));
}

TEST_F(AdsTest, SetUpCreatesTheBannersAndLogsTheirEvents) {
    startInMenu();
    const std::vector<LogLine> expected{
        info("Creating AbBanner view."),
        info("Creating largeBanner View."),
        info("largeBanner View created."),
        info("Loading Large banner ad."),
    };
    // Other lines may come before the banners' set-up; from this one on, the four must follow each
    // other without a gap.
    const auto first = std::find(log.begin(), log.end(), expected.front());
    ASSERT_LE(first + 4, log.end());
    EXPECT_EQ(std::vector<LogLine>(first, first + 4), expected);
    // The adaptive banner is visible at once; the medium rectangle waits hidden.
    EXPECT_EQ(logged("abBanner view loaded an ad with response : Response ID: sandbox-1, Ad source: Sandbox, "
                     "Ad unit: ca-app-pub-3940256099942544/6300978111"),
              1);
    EXPECT_EQ(logged("abBanner view recorded an impression."), 1);
    EXPECT_EQ(logged("abBanner view paid 1000 USD."), 1);
    EXPECT_EQ(logged("largeBanner View loaded an ad with response : Response ID: sandbox-2, Ad source: Sandbox, "
                     "Ad unit: ca-app-pub-3940256099942544/6300978111"),
              1);
    // Loaded but still hidden, so no impression is counted until the show below.
    EXPECT_EQ(logged("largeBanner View recorded an impression."), 0);
    mark();
    manager().ShowLargeAdmobBanner();
    frames(1);
    // The show logs at once and the impression and payment follow within the frame. An exact match
    // also rules out a second load.
    EXPECT_EQ(logSinceMark(), (std::vector<LogLine>{info("Showing Large banner view."),
                                                    info("largeBanner View recorded an impression."),
                                                    info("largeBanner view paid 1000 USD.")}));
}

// With no ad network installed, set-up says so once and claims no banner
// view made and no load asked for.
TEST(AdsWithoutNetworks, SetUpClaimsNoBannerItCouldNotMake) {
    // Built by hand because AdsWorld installs the sandbox itself. The log sink goes in before the
    // ads' objects are made, so that no set-up line is missed.
    engine::Runtime rt(AdsWorld::sceneTable(), engine::Platform::Android);
    std::vector<LogLine> log;
    rt.log().addSink([&](engine::LogLevel level, std::string_view text) { log.push_back({level, std::string(text)}); });
    for (engine::GameObject* root : scenes::buildAdsObjects(rt)) rt.keepAcrossScenes(*root);
    rt.boot(kMenu);
    for (int i = 0; i < 30; ++i) rt.frame();
    const auto count = [&](const LogLine& line) { return std::count(log.begin(), log.end(), line); };
    EXPECT_EQ(count(error("No ad networks are installed: no ad will load.")), 1);
    // The attempt is still announced; only the lines that would claim a result must be absent.
    EXPECT_EQ(count(info("Creating largeBanner View.")), 1);
    EXPECT_EQ(count(info("largeBanner View created.")), 0);
    EXPECT_EQ(count(info("Loading Large banner ad.")), 0);
}

TEST_F(AdsTest, ABannerThatFailsToLoadIsLoggedAtErrorLevelAndKept) {
    // Must come before the start, because set-up itself requests this ad.
    script().setLoad(adnet::AdSlot::PrimaryLargeBanner, adnet::LoadOutcome::Error);
    startInMenu();
    EXPECT_EQ(std::count(log.begin(), log.end(),
                         error("largeBanner view failed to load an ad with error : Code: 3, Message: No fill.")),
              1);
    mark();
    manager().ShowLargeAdmobBanner();
    // An empty handle would log nothing here, so this line shows that the failed load did not
    // discard the view.
    EXPECT_EQ(logSinceMark(), std::vector<LogLine>{info("Showing Large banner view.")});
    EXPECT_TRUE(active("largeBannerBg"));
}

struct BackdropCase {
    const char* name;
    Operation op;
    const char* line;
    bool topBg, largeBg, largeLoading; // afterwards, from all three shown
};

TEST_F(AdsTest, ShowAndHideOperationsMoveTheirBannerAndBackdrops) {
    configure("AdsManager", "bannerAd", true);
    startInMenu();
    // Since all three backdrops start raised, a show can only prove that it lowers none, while a
    // hide proves exactly which ones it takes down. The destroy stands last because it empties the
    // top banner's handle, and any later top operation would then log nothing.
    const BackdropCase cases[] = {
        {"top show", &AdsManager::ShowBannerWithShowF, "Showing banner view.", true, true, true},
        {"top hide", &AdsManager::HideBanner, "Hiding banner view.", false, true, true},
        {"adaptive show", &AdsManager::ShowAbBannerWithShowF, "Showing AbBanner view.", true, true, true},
        {"adaptive hide", &AdsManager::HideAbBanner, "Hiding AbBanner view.", true, true, true},
        {"large show", &AdsManager::ShowLargeAdmobBanner, "Showing Large banner view.", true, true, true},
        // The plain hide leaves the loading cover as it was.
        {"large hide", &AdsManager::HideLargeAdmobBanner, "Hiding largeBanner View.", true, false, true},
        {"large show with loading", &AdsManager::ShowLargeAdmobBannerWithLoading, "Showing Large banner view.", true,
         true, true},
        {"large hide with loading", &AdsManager::HideLargeAdmobBannerWithLoading, "Hiding largeBanner View.", true,
         false, false},
        {"top destroy", &AdsManager::DestroyBaner, "Destroying banner view.", false, true, true},
    };
    for (const BackdropCase& c : cases) {
        // Raised again for each case, so that one hide does not carry over into the next.
        for (const char* backdrop : {"topBannerBg", "largeBannerBg", "largeBannerLoading"})
            rt.findAllNamed(backdrop).front()->setActive(true);
        mark();
        (manager().*c.op)();
        // Compares the whole list, so a second line or one at error level fails as well.
        EXPECT_EQ(logSinceMark(), std::vector<LogLine>{info(c.line)}) << c.name;
        EXPECT_EQ(active("topBannerBg"), c.topBg) << c.name;
        EXPECT_EQ(active("largeBannerBg"), c.largeBg) << c.name;
        EXPECT_EQ(active("largeBannerLoading"), c.largeLoading) << c.name;
    }
    // Destroyed for the rest of the run: the show does nothing.
    mark();
    manager().ShowBannerWithShowF();
    EXPECT_TRUE(logSinceMark().empty());
}

TEST_F(AdsTest, TheLoadingHandleTakesDownTheLargeBannerWithItsCover) {
    startInMenu();
    manager().ShowLargeAdmobBannerWithLoading();
    ASSERT_TRUE(active("largeBannerLoading"));
    // The button sits on the loading cover itself, so it can be looked up by the cover's name.
    auto* handle = rt.findAllNamed("largeBannerLoading").front()->getComponent<engine::Button>();
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(handle->press());
    // Both must go down, as with HideLargeAdmobBannerWithLoading; the plain hide would leave the
    // cover standing.
    EXPECT_FALSE(active("largeBannerLoading"));
    EXPECT_FALSE(active("largeBannerBg"));
}

} // namespace
} // namespace ads::test
