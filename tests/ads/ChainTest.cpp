// Each of the ten fallback chains against the readiness combinations that
// decide it: which single action or last resort runs, and whether it raised
// the dispatcher's isRewarded.
#include "AdsWorld.h"

#include <ostream>

namespace ads::test {
namespace {

using Chain = void (AdsManager::*)();

// The string in runs is compared character for character with the labels that actionsRun builds,
// so a label changed there must be changed in the table too. raisesIsRewarded defaults to false,
// which lets a row leave it out unless its chain raises the flag.
struct ChainCase {
    const char* name;
    Chain chain;
    Readiness ready;
    std::string_view runs;
    bool raisesIsRewarded = false;
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the same
// namespace as ChainCase. Without it a failing row would be reported as raw bytes.
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name << " -> " << c.runs; }

// What a chain call started, told apart by its first trace: a scheduled
// delayed half, an immediate show, or a request's log line.
std::vector<std::string> actionsRun(AdsWorld& world) {
    // The result is grouped by kind of trace, not by time: pending delayed halves first, then the
    // direct primary show, then logged lines. Since the test expects exactly one entry, a chain
    // that starts two actions fails just as one that starts none.
    std::vector<std::string> run;
    const AdsManager& m = world.manager();
    const std::pair<const char*, const char*> delayed[] = {
        {"showInterstitial", "ShowInterstitialAd"},
        {"showRewardedAd", "ShowRewardAd"},
        {"ShowRewardedInterstitialCall", "ShowRewardedInterstitialAd"},
        {"AltInterstitialHandle", "AltInterstitial"},
        {"RewardedAltHandle", "RewardedAlt"},
    };
    // A delayed action is recognised only while its second half is still pending under the
    // operation name on the left. ShowInterstitialAd, for example, leaves "showInterstitial"
    // scheduled, so this must run before any time passes.
    for (const auto& [operation, action] : delayed)
        if (m.isInvoking(operation)) run.emplace_back(action);
    // A delayed ShowInterstitialAd has not reached the ad by now, so a show trace at this point
    // can only come from a call that skipped the wait.
    if (world.traced("ad primary.interstitial show")) run.emplace_back("primary interstitial at once");
    const std::pair<const char*, const char*> logged[] = {
        {"Showing Ad: Interstitial_Android", "InterstitialAdsAlt.ShowAd at once"},
        {"Loading interstitial ad.", "RequestInterstitial"},
        {"Loading rewarded ad.", "RequestRewardedAd"},
        {"Loading rewarded interstitial ad.", "LoadRewardedInterstitialAd"},
        {"Loading Ad: Interstitial_Android", "InterstitialAdsAlt.LoadAd"},
        {"Loading Ad: Rewarded_Android", "RewardedAdsAlt.LoadAd"},
    };
    // The first line in this list is also written by a delayed AltInterstitial, but only once its
    // wait is over. Read straight after the chain call, it therefore means an immediate show.
    for (const auto& [line, action] : logged)
        if (world.logged(line)) run.emplace_back(action);
    return run;
}

constexpr Readiness kNone{};
// The values are positional, so a member appended to Readiness would keep its default here and
// this constant would no longer mean that everything is ready.
constexpr Readiness kAll{true, true, true, true, true};
// Members that are not named keep their defaults. Designated initializers must follow the
// declaration order of Readiness, so reordering its members stops these lines from compiling.
constexpr Readiness I{.interstitial = true};
constexpr Readiness AltI{.altInterstitial = true};
constexpr Readiness I_AltI{.interstitial = true, .altInterstitial = true};
constexpr Readiness R_AltR{.rewarded = true, .altRewarded = true};
constexpr Readiness R{.rewarded = true};
// Both interstitial formats are ready but neither rewarded one is. The two-step rewarded chains
// use it to prove that they go to their last resort instead of falling back to an interstitial.
constexpr Readiness RI_I{.interstitial = true, .rewardedInterstitial = true};
constexpr Readiness AltR{.altRewarded = true};

// Expands to the first two fields of a ChainCase, the name as text and the member pointer, so the
// name reported can't drift from the function that runs.
#define CHAIN(name) #name, &AdsManager::name

// Within each chain, every row takes away the format that won the row before, and the last row
// leaves nothing the chain can show, so it must request its own first format. R_AltR does this for
// the Complete chain: two ads are ready, yet neither belongs to it, so LoadRewardedInterstitialAd
// runs. Only the Rewarded4Methods chains expect isRewarded, and only where a rewarded interstitial
// or plain interstitial wins; the two rewarded formats pay through their own events.
const ChainCase kCases[] = {
    {CHAIN(InterstitialAdmob_AltInterstitial), I_AltI, "ShowInterstitialAd"},
    {CHAIN(InterstitialAdmob_AltInterstitial), AltI, "AltInterstitial"},
    {CHAIN(InterstitialAdmob_AltInterstitial), kNone, "RequestInterstitial"},

    {CHAIN(AltInterstitial_InterstitialAdmob), I_AltI, "AltInterstitial"},
    {CHAIN(AltInterstitial_InterstitialAdmob), I, "ShowInterstitialAd"},
    {CHAIN(AltInterstitial_InterstitialAdmob), kNone, "InterstitialAdsAlt.LoadAd"},

    {CHAIN(RewardedAdmob_altRewarded), R_AltR, "ShowRewardAd"},
    {CHAIN(RewardedAdmob_altRewarded),
     {.interstitial = true, .rewardedInterstitial = true, .altRewarded = true},
     "RewardedAlt"},
    {CHAIN(RewardedAdmob_altRewarded), RI_I, "RequestRewardedAd"},

    {CHAIN(AltRewarded_RewardedAdmob), R_AltR, "RewardedAlt"},
    {CHAIN(AltRewarded_RewardedAdmob), R, "ShowRewardAd"},
    {CHAIN(AltRewarded_RewardedAdmob), RI_I, "RewardedAdsAlt.LoadAd"},

    {CHAIN(ForPaused_InterstitialAdmob_AltInterstitial), I_AltI, "primary interstitial at once"},
    {CHAIN(ForPaused_InterstitialAdmob_AltInterstitial), AltI, "InterstitialAdsAlt.ShowAd at once"},
    {CHAIN(ForPaused_InterstitialAdmob_AltInterstitial), kNone, "RequestInterstitial"},

    {CHAIN(ForPaused_AltInterstitial_InterstitialAdmob), I_AltI, "InterstitialAdsAlt.ShowAd at once"},
    {CHAIN(ForPaused_AltInterstitial_InterstitialAdmob), I, "primary interstitial at once"},
    {CHAIN(ForPaused_AltInterstitial_InterstitialAdmob), kNone, "InterstitialAdsAlt.LoadAd"},

    {CHAIN(Complete_RewardedInter_InterstitialAdmob_AltInterstitial), kAll, "ShowRewardedInterstitialAd"},
    {CHAIN(Complete_RewardedInter_InterstitialAdmob_AltInterstitial), I_AltI, "ShowInterstitialAd"},
    {CHAIN(Complete_RewardedInter_InterstitialAdmob_AltInterstitial), AltI, "AltInterstitial"},
    {CHAIN(Complete_RewardedInter_InterstitialAdmob_AltInterstitial), R_AltR, "LoadRewardedInterstitialAd"},

    {CHAIN(Rewarded4Methods_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial_AltRewarded), kAll, "ShowRewardAd"},
    {CHAIN(Rewarded4Methods_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial_AltRewarded),
     {.interstitial = true, .rewardedInterstitial = true, .altRewarded = true},
     "ShowRewardedInterstitialAd",
     true},
    {CHAIN(Rewarded4Methods_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial_AltRewarded),
     {.interstitial = true, .altRewarded = true},
     "ShowInterstitialAd",
     true},
    {CHAIN(Rewarded4Methods_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial_AltRewarded),
     {.altInterstitial = true, .altRewarded = true},
     "RewardedAlt"},
    {CHAIN(Rewarded4Methods_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial_AltRewarded), AltI, "RequestRewardedAd"},

    {CHAIN(Rewarded4Methods_RewardedInterAdmob_RewardedAdmob_AdmobInterstitial_AltRewarded), kAll,
     "ShowRewardedInterstitialAd", true},
    {CHAIN(Rewarded4Methods_RewardedInterAdmob_RewardedAdmob_AdmobInterstitial_AltRewarded),
     {.interstitial = true, .rewarded = true, .altRewarded = true},
     "ShowRewardAd"},
    {CHAIN(Rewarded4Methods_RewardedInterAdmob_RewardedAdmob_AdmobInterstitial_AltRewarded),
     {.interstitial = true, .altRewarded = true},
     "ShowInterstitialAd",
     true},
    {CHAIN(Rewarded4Methods_RewardedInterAdmob_RewardedAdmob_AdmobInterstitial_AltRewarded), AltR, "RewardedAlt"},
    {CHAIN(Rewarded4Methods_RewardedInterAdmob_RewardedAdmob_AdmobInterstitial_AltRewarded), AltI,
     "LoadRewardedInterstitialAd"},

    {CHAIN(Rewarded4Methods_AltRewarded_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial), kAll, "RewardedAlt"},
    {CHAIN(Rewarded4Methods_AltRewarded_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial),
     {.interstitial = true, .rewarded = true, .rewardedInterstitial = true},
     "ShowRewardAd"},
    {CHAIN(Rewarded4Methods_AltRewarded_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial), RI_I,
     "ShowRewardedInterstitialAd", true},
    {CHAIN(Rewarded4Methods_AltRewarded_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial), I_AltI,
     "ShowInterstitialAd", true},
    {CHAIN(Rewarded4Methods_AltRewarded_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial), AltI,
     "RewardedAdsAlt.LoadAd"},
};

#undef CHAIN

// GoogleTest builds a new fixture for each row, and with it a new AdsWorld, so a pending show or a
// raised isRewarded can't leak into the next row.
class ChainTest : public ::testing::TestWithParam<ChainCase>, protected AdsWorld {};

TEST_P(ChainTest, RunsExactlyTheFirstReadyFormatOrItsLastResort) {
    const ChainCase& c = GetParam();
    // Readiness has to be settled first, because the chain picks its action during the call
    // itself.
    startReady(*this, c.ready);
    (manager().*c.chain)();
    // No time may be advanced between the chain call and this check. After the one-second wait a
    // delayed half is no longer pending, and actionsRun would report something else or nothing.
    EXPECT_EQ(actionsRun(*this), std::vector<std::string>{std::string(c.runs)});
    // The chain raises the flag when it picks the format, not when the ad opens, so it can be read
    // at once. Later the payout would lower it again.
    EXPECT_EQ(dispatcher().isRewarded, c.raisesIsRewarded);
}

INSTANTIATE_TEST_SUITE_P(AllChains, ChainTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ChainCase>& row) {
                             // The index keeps names unique, which GoogleTest requires, since one
                             // chain fills several rows: the first three become 0_, 1_ and 2_
                             // followed by InterstitialAdmob_AltInterstitial.
                             return std::to_string(row.index) + "_" + row.param.name;
                         });

} // namespace
} // namespace ads::test
