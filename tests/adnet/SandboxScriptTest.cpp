// The script's words and defaults, as the scenario runner uses them.
#include "adnet/AdSlot.h"
#include "adnet/SandboxScript.h"

#include <gtest/gtest.h>

namespace adnet {
namespace {

// Walking every index below kAdSlotCount means a slot added without a matching name and parser
// entry fails here. Parsing is exact: "primary.Banner" differs from a slot name only in case and
// is still refused.
TEST(AdSlot, NamesRoundTripAndUnknownNamesAreRejected) {
    for (std::size_t i = 0; i < kAdSlotCount; ++i) {
        const auto slot = static_cast<AdSlot>(i);
        EXPECT_EQ(parseAdSlot(slotName(slot)), slot);
    }
    EXPECT_EQ(slotName(AdSlot::PrimaryRewardedInterstitial), "primary.rewarded_interstitial");
    // Whether initialisation completes is set with setSecondaryInit and not through a slot, so
    // this name must not parse as one.
    EXPECT_EQ(parseAdSlot("secondary.init"), std::nullopt);
    EXPECT_EQ(parseAdSlot("primary.Banner"), std::nullopt);
}

// Loads and shows have separate vocabularies: "complete" is refused as a load outcome and "fill"
// as a show outcome, so a script line cannot mix them up.
TEST(SandboxScript, OutcomeWords) {
    EXPECT_EQ(parseLoadOutcome("fill"), LoadOutcome::Fill);
    EXPECT_EQ(parseLoadOutcome("error"), LoadOutcome::Error);
    EXPECT_EQ(parseLoadOutcome("empty"), LoadOutcome::Empty);
    EXPECT_EQ(parseLoadOutcome("complete"), std::nullopt);
    EXPECT_EQ(parseShowOutcome("complete"), ShowOutcome::Complete);
    EXPECT_EQ(parseShowOutcome("skip"), ShowOutcome::Skip);
    EXPECT_EQ(parseShowOutcome("fail"), ShowOutcome::Fail);
    EXPECT_EQ(parseShowOutcome("fill"), std::nullopt);
}

TEST(SandboxScript, DefaultsAndASettingWithoutLatencyKeepsTheSlotsLatency) {
    SandboxScript script;
    EXPECT_EQ(script.load(AdSlot::PrimaryAppOpen).outcome, LoadOutcome::Fill);
    EXPECT_EQ(script.load(AdSlot::PrimaryAppOpen).latency, 0.2);
    EXPECT_EQ(script.show(AdSlot::SecondaryRewarded).outcome, ShowOutcome::Complete);
    EXPECT_EQ(script.show(AdSlot::SecondaryRewarded).latency, 1.0);
    EXPECT_TRUE(script.secondaryInitCompletes());

    // The first call stores an outcome and 3.0 s. The second gives no latency and must replace
    // only the outcome, so 3.0 stays and does not fall back to the default 0.2.
    script.setLoad(AdSlot::PrimaryAppOpen, LoadOutcome::Error, 3.0);
    script.setLoad(AdSlot::PrimaryAppOpen, LoadOutcome::Empty);
    EXPECT_EQ(script.load(AdSlot::PrimaryAppOpen).outcome, LoadOutcome::Empty);
    EXPECT_EQ(script.load(AdSlot::PrimaryAppOpen).latency, 3.0);
    EXPECT_EQ(script.load(AdSlot::PrimaryBanner).outcome, LoadOutcome::Fill) << "settings are per slot";
    // A negative latency is clamped when stored or read: -2.0 comes back as 0.0, never as a time
    // in the past.
    script.setShow(AdSlot::SecondaryRewarded, ShowOutcome::Skip, -2.0);
    EXPECT_EQ(script.show(AdSlot::SecondaryRewarded).latency, 0.0);
}

} // namespace
} // namespace adnet
