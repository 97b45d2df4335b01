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
     {.rewardedInterstitial = true}, true, {}},
    {"InterstitialPaysOnCloseWithIsRewarded",
     &AdsManager::Rewarded4Methods_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial_AltRewarded,
     {.interstitial = true}, true, {}},
    {"RewardedInterstitialAloneCreditsCash", &AdsManager::Complete_RewardedInter_InterstitialAdmob_AltInterstitial,
     {.rewardedInterstitial = true}, false, 100},
    {"PlainInterstitialPaysNothing", &AdsManager::InterstitialAdmob_AltInterstitial, {.interstitial = true}, false,
     {}},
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
    ASSERT_FALSE(rewards::RewardManager::instance);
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
    EXPECT_FALSE(rewards::RewardManager::instance);
    EXPECT_EQ(logged("Interstitial ad full screen content closed."), 1);
    EXPECT_EQ(logged("Loading interstitial ad."), 1);
    EXPECT_FALSE(active("adLoadingScreen"));
}

} // namespace
} // namespace ads::test
