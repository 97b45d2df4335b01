// Which event pays, through which chain: the payout table of the rewarded
// chains, a raised isRewarded carried to a later interstitial, the rewarded
// interstitial's own 100 "Cash", and payouts with no dispatcher to receive them.
#include "AdsWorld.h"

#include "core/PrefKeys.h"

#include <limits>
#include <optional>
#include <ostream>

namespace ads::test {
namespace {

using Chain = void (AdsManager::*)();

struct PayoutCase {
    const char* name;
    Chain chain;
    Readiness ready;
    bool pays;                        // menuRewardCheck raised
    std::optional<std::int32_t> cash; // "Cash" afterwards; nullopt: absent
};

void PrintTo(const PayoutCase& c, std::ostream* os) { *os << c.name; }

const PayoutCase kPayouts[] = {
    {"PrimaryRewardedPaysOnItsReward", &AdsManager::RewardedAdmob_altRewarded, {.rewarded = true}, true, {}},
    {"SecondaryVideoPaysWhenCompleted", &AdsManager::AltRewarded_RewardedAdmob, {.altRewarded = true}, true, {}},
    {"RewardedInterstitialPaysWithIsRewarded",
     &AdsManager::Rewarded4Methods_RewardedInterAdmob_RewardedAdmob_AdmobInterstitial_AltRewarded,
     {.rewardedInterstitial = true},
     true,
     {}},
    {"InterstitialPaysOnCloseWithIsRewarded",
     &AdsManager::Rewarded4Methods_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial_AltRewarded,
     {.interstitial = true},
     true,
     {}},
    {"RewardedInterstitialAloneCreditsCash",
     &AdsManager::Complete_RewardedInter_InterstitialAdmob_AltInterstitial,
     {.rewardedInterstitial = true},
     false,
     100},
    {"PlainInterstitialPaysNothing", &AdsManager::InterstitialAdmob_AltInterstitial, {.interstitial = true}, false, {}},
};

class Payout : public ::testing::TestWithParam<PayoutCase>, protected AdsWorld {};

TEST_P(Payout, TheFormatShownPaysThroughItsOwnEvent) {
    const PayoutCase& c = GetParam();
    startReady(*this, c.ready);
    (manager().*c.chain)();
    seconds(3.0); // the one-second cover, the show, the close
    EXPECT_EQ(dispatcher().menuRewardCheck, c.pays);
    EXPECT_FALSE(dispatcher().gamePlayRewardCheck);
    EXPECT_FALSE(dispatcher().isRewarded); // consumed by the payout, or never raised
    if (c.cash)
        EXPECT_EQ(rt.store().readInt(core::keys::Cash), *c.cash);
    else
        EXPECT_FALSE(rt.store().contains(core::keys::Cash));
    EXPECT_FALSE(active("adLoadingScreen"));
}

INSTANTIATE_TEST_SUITE_P(RewardedChains, Payout, ::testing::ValuesIn(kPayouts),
                         [](const ::testing::TestParamInfo<PayoutCase>& row) { return row.param.name; });

TEST_F(AdsTest, IsRewardedLeftRaisedIsPaidByTheNextInterstitialClose) {
    script().setShow(adnet::AdSlot::PrimaryRewardedInterstitial, adnet::ShowOutcome::Skip);
    startReady(*this, {.interstitial = true, .rewardedInterstitial = true});

    // Closed before its reward: nothing paid, the flag stays up.
    manager().Rewarded4Methods_RewardedInterAdmob_RewardedAdmob_AdmobInterstitial_AltRewarded();
    seconds(3.0);
    EXPECT_FALSE(dispatcher().menuRewardCheck);
    EXPECT_TRUE(dispatcher().isRewarded);

    // Whatever asks for the next interstitial, its close pays.
    manager().InterstitialAdmob_AltInterstitial();
    seconds(3.0);
    EXPECT_TRUE(dispatcher().menuRewardCheck);
    EXPECT_FALSE(dispatcher().isRewarded);
}

TEST_F(AdsTest, CashFromTheRewardedInterstitialStopsAtTheLargest32BitValue) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    rt.store().writeInt(core::keys::Cash, kMax - 50);
    startReady(*this, {.rewardedInterstitial = true});
    manager().Complete_RewardedInter_InterstitialAdmob_AltInterstitial();
    seconds(3.0);
    EXPECT_EQ(rt.store().readInt(core::keys::Cash), kMax);
}

TEST_F(AdsTest, ARewardWithNoDispatcherStillDropsTheCoverAndRequestsAgain) {
    startAtLoading(); // the loading scene holds no dispatcher
    ASSERT_FALSE(rewards::RewardManager::instance(rt));
    mark();
    manager().RewardedAdmob_altRewarded();
    seconds(3.0);
    EXPECT_EQ(logged("Rewarded ad granted a reward: 10 coins"), 1);
    EXPECT_EQ(logged("GiveReward"), 1);
    EXPECT_EQ(logged("Loading rewarded ad."), 1);
    EXPECT_FALSE(active("adLoadingScreen"));
}

TEST_F(AdsTest, ACloseAfterTheDispatcherWasDestroyedTouchesNothingOfIt) {
    startReady(*this, {.interstitial = true});
    manager().Rewarded4Methods_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial_AltRewarded();
    ASSERT_TRUE(dispatcher().isRewarded);
    rt.destroy(dispatcher().gameObject());
    seconds(3.0);
    EXPECT_FALSE(rewards::RewardManager::instance(rt));
    EXPECT_EQ(logged("Interstitial ad full screen content closed."), 1);
    EXPECT_EQ(logged("Loading interstitial ad."), 1);
    EXPECT_FALSE(active("adLoadingScreen"));
}

// With nobody to pay (the loading scene holds no dispatcher, or the scene's
// one was destroyed while the ad was up), every format still runs its own
// steps: its lines, the cover down, the next request.
struct UnpaidCase {
    const char* name;
    Chain chain;
    Readiness ready;
    std::optional<adnet::AdSlot> showFails;
    const char* ownLine;     // the format's payout, close or failure line
    const char* nextRequest; // the request that follows the show
    std::optional<std::int32_t> cash;
};

void PrintTo(const UnpaidCase& c, std::ostream* os) { *os << c.name; }

const UnpaidCase kUnpaid[] = {
    {"PrimaryRewarded",
     &AdsManager::RewardedAdmob_altRewarded,
     {.rewarded = true},
     {},
     "GiveReward",
     "Loading rewarded ad.",
     {}},
    {"SecondaryVideo",
     &AdsManager::AltRewarded_RewardedAdmob,
     {.altRewarded = true},
     {},
     "Secondary network rewarded ad completed.",
     "Loading Ad: Rewarded_Android",
     {}},
    // isRewarded cannot be up without a dispatcher: the format credits its own cash.
    {"RewardedInterstitial",
     &AdsManager::Rewarded4Methods_RewardedInterAdmob_RewardedAdmob_AdmobInterstitial_AltRewarded,
     {.rewardedInterstitial = true},
     {},
     "Give Rewarded interstitial Reward",
     "Loading rewarded interstitial ad.",
     100},
    {"InterstitialClose",
     &AdsManager::Rewarded4Methods_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial_AltRewarded,
     {.interstitial = true},
     {},
     "Interstitial ad full screen content closed.",
     "Loading interstitial ad.",
     {}},
    {"InterstitialFailure",
     &AdsManager::Rewarded4Methods_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial_AltRewarded,
     {.interstitial = true},
     adnet::AdSlot::PrimaryInterstitial,
     "Interstitial ad failed to open full screen content with error : Code: 0, Message: The ad failed to show.",
     "Loading interstitial ad.",
     {}},
};

class Unpaid : public ::testing::TestWithParam<UnpaidCase> {};

TEST_P(Unpaid, WithNoLiveDispatcherTheCoverStillGoesDownAndTheNextRequestGoesOut) {
    const UnpaidCase& c = GetParam();
    for (const bool destroyedMidShow : {false, true}) {
        SCOPED_TRACE(destroyedMidShow ? "dispatcher destroyed during the show" : "loading scene");
        AdsWorld world;
        if (c.showFails) world.script().setShow(*c.showFails, adnet::ShowOutcome::Fail);
        startReady(world, c.ready, !destroyedMidShow);
        (world.manager().*c.chain)();
        if (destroyedMidShow) world.rt.destroy(world.dispatcher().gameObject());
        world.seconds(3.0);
        EXPECT_FALSE(rewards::RewardManager::instance(world.rt));
        EXPECT_EQ(world.logged(c.ownLine), 1);
        EXPECT_EQ(world.logged(c.nextRequest), 1);
        EXPECT_FALSE(world.active("adLoadingScreen"));
        if (c.cash)
            EXPECT_EQ(world.rt.store().readInt(core::keys::Cash), *c.cash);
        else
            EXPECT_FALSE(world.rt.store().contains(core::keys::Cash));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, Unpaid, ::testing::ValuesIn(kUnpaid),
                         [](const ::testing::TestParamInfo<UnpaidCase>& row) { return row.param.name; });

} // namespace
} // namespace ads::test
