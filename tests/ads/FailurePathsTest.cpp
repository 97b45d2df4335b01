// The ad manager's failure paths for every primary format at once: a load
// that fails is not asked for again, and a show that fails to open drops the
// cover and requests the next ad but neither pays nor lowers a raised
// isRewarded (the chain that raised it still owes the reward). The secondary
// network's wrappers, by contrast, request again at once after any failure.
#include "AdsWorld.h"

namespace ads::test {
namespace {

struct FormatCase {
    adnet::AdSlot slot;
    std::string_view loadTrace; // "ad SLOT load", the unit follows
};

constexpr FormatCase kLoadedAtSetUp[] = {
    {adnet::AdSlot::PrimaryAbBanner, "ad primary.abbanner load"},
    {adnet::AdSlot::PrimaryLargeBanner, "ad primary.largebanner load"},
    {adnet::AdSlot::PrimaryInterstitial, "ad primary.interstitial load"},
    {adnet::AdSlot::PrimaryRewarded, "ad primary.rewarded load"},
    {adnet::AdSlot::PrimaryRewardedInterstitial, "ad primary.rewarded_interstitial load"},
    {adnet::AdSlot::PrimaryAppOpen, "ad primary.app_open load"},
};

long loadsOf(const AdsWorld& world, std::string_view prefix) {
    const std::vector<std::string> events = world.traceSinceMark();
    return std::count_if(events.begin(), events.end(), [&](const std::string& e) { return e.starts_with(prefix); });
}

TEST_F(AdsTest, APrimaryLoadThatFailsIsNotAskedForAgain) {
    for (const FormatCase& c : kLoadedAtSetUp) script().setLoad(c.slot, adnet::LoadOutcome::Error);
    startInMenu(0);
    seconds(10);
    for (const FormatCase& c : kLoadedAtSetUp) EXPECT_EQ(loadsOf(*this, c.loadTrace), 1) << c.loadTrace;
    // A foreground return with no app-open ad asks for none either.
    mark();
    sandbox.primary().notifyAppState(adnet::AppState::Background);
    sandbox.primary().notifyAppState(adnet::AppState::Foreground);
    seconds(2);
    EXPECT_EQ(loadsOf(*this, "ad primary.app_open load"), 0);
}

// A load that ends with neither an ad nor an error is said once, as an error,
// in each format's own words, and not asked for again.
TEST_F(AdsTest, APrimaryLoadThatEndsEmptyIsLoggedAsAnErrorOnce) {
    struct EmptyCase {
        adnet::AdSlot slot;
        const char* line;
    };
    const EmptyCase cases[] = {
        {adnet::AdSlot::PrimaryInterstitial,
         "Unexpected error: Interstitial load event fired with null ad and null error."},
        {adnet::AdSlot::PrimaryRewarded, "Unexpected error: Rewarded load event fired with null ad and null error."},
        {adnet::AdSlot::PrimaryRewardedInterstitial,
         "Unexpected error: Rewarded interstitial load event fired with null ad and null error."},
        {adnet::AdSlot::PrimaryAppOpen, "Unexpected error: App open ad load event fired with  null ad and null error."},
    };
    for (const EmptyCase& c : cases) script().setLoad(c.slot, adnet::LoadOutcome::Empty);
    mark();
    startInMenu(0);
    seconds(10);
    const std::vector<LogLine> logged = logSinceMark();
    for (const EmptyCase& c : cases) EXPECT_EQ(std::count(logged.begin(), logged.end(), error(c.line)), 1) << c.line;
}

struct FailedOpenCase {
    adnet::AdSlot slot;
    void (AdsManager::*show)();
    std::string_view loadTrace;
};

TEST_F(AdsTest, AFailedOpenOfAnyFormatRequestsTheNextWithoutPayingOrLoweringIsRewarded) {
    const FailedOpenCase cases[] = {
        {adnet::AdSlot::PrimaryInterstitial, &AdsManager::ShowInterstitialAd, "ad primary.interstitial load"},
        {adnet::AdSlot::PrimaryRewarded, &AdsManager::ShowRewardAd, "ad primary.rewarded load"},
        {adnet::AdSlot::PrimaryRewardedInterstitial, &AdsManager::ShowRewardedInterstitialAd,
         "ad primary.rewarded_interstitial load"},
        {adnet::AdSlot::PrimaryAppOpen, &AdsManager::ShowAppOpenAd, "ad primary.app_open load"},
    };
    for (const FailedOpenCase& c : cases) script().setShow(c.slot, adnet::ShowOutcome::Fail);
    startInMenu();
    for (const FailedOpenCase& c : cases) {
        dispatcher().isRewarded = true;
        mark();
        (manager().*c.show)();
        seconds(2.1);
        EXPECT_TRUE(dispatcher().isRewarded) << c.loadTrace;
        EXPECT_FALSE(dispatcher().menuRewardCheck) << c.loadTrace;
        EXPECT_FALSE(rt.store().contains("Cash")) << c.loadTrace;
        EXPECT_FALSE(active("adLoadingScreen")) << c.loadTrace;
        EXPECT_EQ(loadsOf(*this, c.loadTrace), 1) << c.loadTrace;
    }
}

struct SecondaryFailCase {
    adnet::AdSlot slot;
    void (AdsManager::*show)();
    const char* failure;
    const char* reload;
};

TEST_F(AdsTest, ASecondaryShowThatFailsDropsTheCoverAndRequestsAgain) {
    const SecondaryFailCase cases[] = {
        {adnet::AdSlot::SecondaryInterstitial, &AdsManager::AltInterstitial,
         "Error showing Ad Unit Interstitial_Android: NOT_READY - Placement is not ready.",
         "Loading Ad: Interstitial_Android"},
        {adnet::AdSlot::SecondaryRewarded, &AdsManager::RewardedAlt,
         "Error showing Ad Unit Rewarded_Android: NOT_READY - Placement is not ready.", "Loading Ad: Rewarded_Android"},
    };
    for (const SecondaryFailCase& c : cases) script().setLoad(c.slot, adnet::LoadOutcome::Empty, 5.0);
    startInMenu();
    for (const SecondaryFailCase& c : cases) {
        mark();
        (manager().*c.show)();
        EXPECT_TRUE(active("adLoadingScreen")) << c.reload;
        seconds(1.1);
        EXPECT_EQ(logged(c.failure), 1) << c.reload;
        EXPECT_EQ(logged(c.reload), 1) << c.reload;
        EXPECT_FALSE(active("adLoadingScreen")) << c.reload;
    }
}

} // namespace
} // namespace ads::test
