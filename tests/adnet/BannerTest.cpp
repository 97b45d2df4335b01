// The primary sandbox's banners: slot by size, the impression rule, traces.
#include "SandboxHost.h"

namespace adnet::test {
namespace {

// Makes a banner whose events write to the host's log. The handlers keep a reference to the host,
// so the host must outlive the banner; the tests declare it first for that reason.
std::shared_ptr<BannerView> recordedBanner(SandboxHost& host, AdSize size, AdPosition position) {
    auto banner = host.primary().createBanner("b-unit", size, position);
    auto& e = banner->events;
    // The handler is stored inside the banner itself. A shared_ptr captured here would make the
    // banner own itself, and releasing it in the last test would no longer destroy it.
    const std::weak_ptr<BannerView> weak = banner;
    e.loaded = [&host, weak] {
        // The response is readable from inside the loaded event.
        const auto view = weak.lock();
        // Logs "-" in place of an id when the view is gone or carries no response.
        host.record("loaded " + (view && view->responseInfo() ? view->responseInfo()->responseId : "-"));
    };
    e.failedToLoad = [&host](const AdError& error) { host.record("failed " + error.toString()); };
    e.paid = [&host](const AdValue& v) { host.record(fmt::format("paid {} {}", v.micros, v.currency)); };
    e.impressionRecorded = host.recorder("impression");
    e.clicked = host.recorder("clicked");
    e.fullScreenContentOpened = host.recorder("opened");
    e.fullScreenContentClosed = host.recorder("closed");
    return banner;
}

TEST(Banner, SlotFollowsTheSize) {
    SandboxHost host;
    const auto adaptive = host.primary().anchoredAdaptiveBannerSize(AdSize::FullWidth);
    const std::tuple<AdSize, AdPosition, std::string_view> cases[] = {
        {AdSize::banner(), AdPosition::TopLeft, "primary.banner"},
        {adaptive, AdPosition::Top, "primary.abbanner"},
        {AdSize::mediumRectangle(), AdPosition::BottomLeft, "primary.largebanner"},
    };
    for (const auto& [size, position, slot] : cases) {
        // One host serves all three cases, so the lines of the previous one have to go first.
        host.log.clear();
        auto banner = host.primary().createBanner("b-unit", size, position);
        // No frame runs in this test, so the trace lines carry frame 0 and no load outcome can
        // arrive between them.
        banner->loadAd({});
        banner->hide();
        banner->show();
        banner->destroy();
        EXPECT_EQ(host.log,
                  (Log{fmt::format("0 trace ad {} load b-unit", slot), fmt::format("0 trace ad {} hide", slot),
                       fmt::format("0 trace ad {} show", slot), fmt::format("0 trace ad {} destroy", slot)}));
    }
}

TEST(Banner, AdaptiveSizeSpansTheWidthWithAHeightForTheOrientation) {
    SandboxHost host;
    EXPECT_EQ(host.primary().anchoredAdaptiveBannerSize(AdSize::FullWidth),
              (AdSize{800, 54, AdSize::Kind::AnchoredAdaptive}));
    // Turning the screen to portrait changes both numbers: 800 wide gave a height of 54, 360 wide
    // gives 90.
    host.primary().setScreenSize(360, 800);
    EXPECT_EQ(host.primary().anchoredAdaptiveBannerSize(AdSize::FullWidth),
              (AdSize{360, 90, AdSize::Kind::AnchoredAdaptive}));
    // An explicit width is kept as asked and not widened to the 360 of the screen.
    EXPECT_EQ(host.primary().anchoredAdaptiveBannerSize(320).width, 320);
}

// Loaded in frame 12; shown again in frames 20 and 25: a loaded ad records its
// impression once, on arrival when visible, or at the next show when hidden.
TEST(Banner, LoadOutcomesAndTheImpressionOfAVisibleView) {
    struct Case {
        LoadOutcome outcome;
        bool hiddenAtLoad;
        Log expected;
    };
    const std::string show20 = "20 trace ad primary.banner show", show25 = "25 trace ad primary.banner show";
    // In the hidden case the show call comes after frame 20 has drained, so the impression and its
    // payment land in frame 21. An Empty outcome raises neither loaded nor failed.
    const Case cases[] = {
        {LoadOutcome::Fill, false, {"12 loaded sandbox-1", "12 impression", "12 paid 1000 USD", show20, show25}},
        {LoadOutcome::Fill, true, {"12 loaded sandbox-1", show20, "21 impression", "21 paid 1000 USD", show25}},
        {LoadOutcome::Error, false, {"12 failed Code: 3, Message: No fill.", show20, show25}},
        {LoadOutcome::Empty, false, {show20, show25}},
    };
    for (const auto& c : cases) {
        SandboxHost host;
        host.script().setLoad(AdSlot::PrimaryBanner, c.outcome);
        auto banner = recordedBanner(host, AdSize::banner(), AdPosition::TopLeft);
        banner->loadAd({});
        if (c.hiddenAtLoad) banner->hide();
        // Drops the load and hide traces of frame 0, which the expected logs leave out.
        host.log.clear();
        host.frames(20);
        banner->show();
        host.frames(5);
        banner->show();
        // Five more frames give a wrongly repeated impression the time to show up after the second
        // show.
        host.frames(5);
        EXPECT_EQ(host.log, c.expected);
    }
}

TEST(Banner, ADestroyedOrReleasedViewGetsNoCallback) {
    for (const bool release : {false, true}) {
        SandboxHost host;
        auto banner = recordedBanner(host, AdSize::mediumRectangle(), AdPosition::BottomLeft);
        banner->loadAd({});
        if (release)
            banner.reset();
        else
            banner->destroy();
        // Removes the load trace and, in the destroy case, the destroy trace, so whatever is left
        // at the end is a callback.
        host.log.clear();
        host.frames(30);
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty log.
        EXPECT_TRUE(host.log.empty()) << host.log.front();
    }
}

} // namespace
} // namespace adnet::test
