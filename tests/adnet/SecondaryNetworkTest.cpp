// The secondary sandbox: initialisation, loads and shows by placement.
#include "SandboxHost.h"

#include "adnet/SandboxScreen.h"

#include <memory>

namespace adnet::test {
namespace {

// Runs the secondary sandbox network from initialisation through loads to shows, and compares what
// its listeners heard with an exact log. Most tests script an outcome, make the request, step
// frames and then read host.log, where a line starts with the frame it was recorded in. Requests
// leave their trace line at once, while results come in a later frame's drain. The script must
// therefore be set before the request whose result it decides. The last test does without the host
// and moves time and the queue by hand, so that it can destroy the networks in between.
constexpr auto kInterstitial = "Interstitial_Android";
constexpr auto kRewarded = "Rewarded_Android";

// The callbacks are matched by position, first loaded and then failed. They hold the host by
// reference, so it must outlive the request.
SecondaryLoadListener loadListener(SandboxHost& host) {
    return {
        [&host](const std::string& p) { host.record("loaded " + p); },
        [&host](const std::string& p, SecondaryError e, const std::string& m) {
            host.record(fmt::format("load failed {} {} {}", p, name(e), m));
        },
    };
}

// By position: failed, started, clicked, completed. Swapping the two middle ones would still
// compile, as they have the same signature.
SecondaryShowListener showListener(SandboxHost& host) {
    return {
        [&host](const std::string& p, SecondaryError e, const std::string& m) {
            host.record(fmt::format("show failed {} {} {}", p, name(e), m));
        },
        [&host](const std::string& p) { host.record("started " + p); },
        [&host](const std::string& p) { host.record("clicked " + p); },
        [&host](const std::string& p, SecondaryShowCompletion s) {
            host.record(fmt::format("completed {} {}", p, name(s)));
        },
    };
}

// Only starts the initialisation; the outcome reaches the listener in the next frame, so a load
// made straight after this call is made before the network is ready.
void initialize(SandboxHost& host) {
    SecondaryInitListener listener{host.recorder("init completed"), [&host](SecondaryError e, const std::string& m) {
                                       host.record(fmt::format("init failed {} {}", name(e), m));
                                   }};
    host.secondary().initialize("game-1", true, std::move(listener));
}

TEST(SecondaryNetwork, InitializationCompletesOrFailsAsScripted) {
    for (const bool completes : {true, false}) {
        SandboxHost host;
        host.script().setSecondaryInit(completes);
        initialize(host);
        // The call alone must not count as success; the state changes only when the result is
        // delivered.
        EXPECT_FALSE(host.secondary().isInitialized());
        host.frame();
        EXPECT_EQ(host.log,
                  Log{completes ? "1 init completed" : "1 init failed INTERNAL_ERROR Initialization failed."});
        EXPECT_EQ(host.secondary().isInitialized(), completes);
        // The id and the test mode are kept even when initialisation fails.
        EXPECT_EQ(host.secondary().gameId(), "game-1");
        EXPECT_TRUE(host.secondary().testMode());
    }
}

TEST(SecondaryNetwork, LoadOutcomes) {
    enum class Init { Completes, Fails, Never };
    struct Case {
        Init init;
        std::string placement;
        LoadOutcome outcome;
        Log expected;
    };
    // With the default latency a load answers in frame 12 (0.2 s at 60 frames a second), even when
    // initialisation failed or was never asked for, and those two override a scripted fill. An
    // unknown placement is refused in frame 1 and leaves no trace line.
    const Case cases[] = {
        {Init::Completes,
         kInterstitial,
         LoadOutcome::Fill,
         {"0 trace ad secondary.interstitial load Interstitial_Android", "12 loaded Interstitial_Android"}},
        {Init::Completes,
         kRewarded,
         LoadOutcome::Error,
         {"0 trace ad secondary.rewarded load Rewarded_Android",
          "12 load failed Rewarded_Android INTERNAL_ERROR Internal error."}},
        {Init::Completes,
         kRewarded,
         LoadOutcome::Empty,
         {"0 trace ad secondary.rewarded load Rewarded_Android", "12 load failed Rewarded_Android NO_FILL No fill."}},
        {Init::Fails,
         kRewarded,
         LoadOutcome::Fill,
         {"0 trace ad secondary.rewarded load Rewarded_Android",
          "12 load failed Rewarded_Android INITIALIZE_FAILED Initialization failed."}},
        {Init::Never,
         kRewarded,
         LoadOutcome::Fill,
         {"0 trace ad secondary.rewarded load Rewarded_Android",
          "12 load failed Rewarded_Android NOT_INITIALIZED The network is not initialized."}},
        {Init::Completes,
         "Banner_Android",
         LoadOutcome::Fill,
         {"1 load failed Banner_Android INVALID_ARGUMENT Unknown placement."}},
    };
    for (const auto& c : cases) {
        SandboxHost host;
        host.script().setSecondaryInit(c.init == Init::Completes);
        if (c.init != Init::Never) initialize(host);
        // Both slots get the outcome, so a case need not say which slot its placement belongs to.
        host.script().setLoad(AdSlot::SecondaryInterstitial, c.outcome);
        host.script().setLoad(AdSlot::SecondaryRewarded, c.outcome);
        host.secondary().load(c.placement, loadListener(host));
        host.frames(12);
        // Removes the initialisation result, completed or failed, which has its own test. Load
        // lines from frame 12 do not match the prefix.
        std::erase_if(host.log, [](const std::string& line) { return line.starts_with("1 init"); });
        EXPECT_EQ(host.log, c.expected) << c.placement;
        // Only a success line holds " loaded " with both spaces; "load failed" does not match, so
        // the expected log also tells whether an ad must be held.
        EXPECT_EQ(host.secondary().hasLoadedAd(c.placement), c.expected.back().find(" loaded ") != std::string::npos);
    }
}

// Loaded in frame 12, shown right after it with the default 1 s latency.
TEST(SecondaryNetwork, ShowOutcomes) {
    struct Case {
        std::optional<ShowOutcome> outcome; // none: nothing was loaded
        Log expected;
    };
    // Shown in frame 12, an ad starts in frame 13 and ends in frame 72, 60 frames after the call.
    // A failed show takes as long but never reports a start, while a missing ad is reported in the
    // next frame.
    const Case cases[] = {
        {ShowOutcome::Complete, {"13 started Rewarded_Android", "72 completed Rewarded_Android COMPLETED"}},
        {ShowOutcome::Skip, {"13 started Rewarded_Android", "72 completed Rewarded_Android SKIPPED"}},
        {ShowOutcome::Fail, {"72 show failed Rewarded_Android VIDEO_PLAYER_ERROR The video player failed."}},
        {std::nullopt, {"13 show failed Rewarded_Android NOT_READY Placement is not ready."}},
    };
    for (const auto& c : cases) {
        SandboxHost host;
        initialize(host);
        if (c.outcome) {
            host.script().setShow(AdSlot::SecondaryRewarded, *c.outcome);
            host.secondary().load(kRewarded, {});
        }
        host.frames(12);
        host.log.clear();
        host.secondary().show(kRewarded, showListener(host));
        EXPECT_FALSE(host.secondary().hasLoadedAd(kRewarded)) << "a show uses the ad up";
        host.frames(70);
        // The show is traced in the frame of the call, even when no ad is there to show.
        Log expected{"12 trace ad secondary.rewarded show"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(host.log, expected);
    }
}

TEST(SecondaryNetwork, MappedPlacementsUseTheirSlot) {
    SandboxHost host;
    initialize(host);
    host.secondary().mapPlacement("Rewarded_iOS", AdSlot::SecondaryRewarded);
    // The unusual outcome and latency show that the mapped slot's script was used: 0.5 s is 30
    // frames, hence the failure in frame 30.
    host.script().setLoad(AdSlot::SecondaryRewarded, LoadOutcome::Empty, 0.5);
    host.secondary().load("Rewarded_iOS", loadListener(host));
    host.frames(30);
    EXPECT_EQ(host.log, (Log{"0 trace ad secondary.rewarded load Rewarded_iOS", "1 init completed",
                             "30 load failed Rewarded_iOS NO_FILL No fill."}));
}

// Watched in a window, the viewer ends the show: closed after the countdown it
// completed, before it skipped; the close arrives at the next drain.
TEST(SecondaryNetwork, OnScreenTheViewerEndsTheShow) {
    // The reward is due from frame 312, 300 frames after the show call in frame 12. Closing at 300
    // comes too early and closing at 313 is past it.
    for (const int closeFrame : {300, 313}) {
        SandboxHost host;
        host.ads().screen().setInteractive(true);
        initialize(host);
        host.secondary().load(kRewarded, {});
        host.frames(12);
        host.log.clear();
        host.secondary().show(kRewarded, showListener(host));
        host.frame();
        const auto up = host.ads().screen().fullScreen();
        ASSERT_TRUE(up);
        EXPECT_EQ(up->slot, AdSlot::SecondaryRewarded);
        EXPECT_TRUE(up->pays);
        // 13 frames have run already, so this stops exactly at closeFrame.
        host.frames(closeFrame - 13);
        // Without a viewer the show would have ended by itself in frame 72.
        ASSERT_TRUE(host.ads().screen().fullScreen()) << "the ad waits for its viewer";
        host.ads().screen().closeFullScreen();
        host.frames(10);
        EXPECT_EQ(host.log, (Log{"12 trace ad secondary.rewarded show", "13 started Rewarded_Android",
                                 fmt::format("{} completed Rewarded_Android {}", closeFrame + 1,
                                             closeFrame >= 312 ? "COMPLETED" : "SKIPPED")}));
    }
}

// Callbacks the worker has already handed to the main thread's queue when the
// networks go (a scene's end, the game's exit) reach no listener, a load's fill
// or failure and a show's end alike: the game objects they would call into may
// be gone too.
TEST(SecondaryNetwork, NothingArrivesAfterTheNetworksAreGone) {
    enum class Pending { LoadFailed, LoadFilled, ShowCompleted };
    for (const Pending pending : {Pending::LoadFailed, Pending::LoadFilled, Pending::ShowCompleted}) {
        // Declared outside the networks so that the queue survives them and can still be drained
        // after the reset.
        engine::MainThreadQueue queue;
        engine::Trace trace;
        auto ads = std::make_unique<SandboxAdNetworks>(queue, trace);
        int heard = 0;
        ads->secondary().initialize("game-1", true, {});
        if (pending != Pending::ShowCompleted) {
            ads->secondary().load(pending == Pending::LoadFailed ? "Banner_Android" : kInterstitial,
                                  {[&](const std::string&) { ++heard; },
                                   [&](const std::string&, SecondaryError, const std::string&) { ++heard; }});
        } else {
            ads->screen().setInteractive(true);
            ads->secondary().load(kInterstitial, {});
            // Time enough for the load to fill; the drain then delivers it, so the show below has
            // an ad.
            ads->advanceTo(1.0);
            queue.drain();
            ads->secondary().show(kInterstitial,
                                  {{}, {}, {}, [&](const std::string&, SecondaryShowCompletion) { ++heard; }});
            ads->advanceTo(1.1);
            queue.drain();
            ads->screen().closeFullScreen();
        }
        // Moves the pending callback into the queue without draining it, which is the state the
        // networks are destroyed in.
        ads->advanceTo(2.0);
        ads.reset();
        // Guards against an empty test: with nothing queued, heard would stay 0 for the wrong
        // reason.
        EXPECT_GT(queue.drain(), 0u) << "the callback was in the queue";
        EXPECT_EQ(heard, 0) << static_cast<int>(pending);
    }
}

} // namespace
} // namespace adnet::test
