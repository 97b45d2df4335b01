// The worker's hand-over: when a callback lands, in which order, and that it
// only ever runs inside the main thread's drain.
#include "SandboxHost.h"

#include "adnet/SandboxWorker.h"

#include <atomic>
#include <memory>
#include <thread>

namespace adnet::test {
namespace {

// Checks when a delayed callback lands, in which order and on which thread. Work goes from
// schedule to the worker, moves into the main thread's queue once advanceTo reaches its due time,
// and runs when that queue is drained. Some tests step this through a host at 60 frames a second;
// others call advanceTo and drain by hand to see the stages apart.
TEST(SandboxWorker, DeliversInDueOrderWithTiesInRequestOrder) {
    SandboxHost host;
    auto& worker = host.ads().worker();
    for (const auto& [delay, name] : {std::pair{0.5, "a"}, {0.1, "b"}, {0.1, "c"}, {0.0, "d"}, {0.5, "e"}, {0.1, "f"}})
        worker.schedule(delay, host.recorder(name));
    host.frames(40);
    EXPECT_EQ(host.log, (Log{"1 d", "6 b", "6 c", "6 f", "30 a", "30 e"}));
}

// A request made after frame 30's drain, with the given latency, lands this
// many frames later; the same whether the host counts frames or adds 1/60 s.
struct LatencyCase {
    double latency;
    // At least 1, since even a zero or negative latency waits for the next drain. Otherwise it is
    // the latency times 60, rounded up: 0.017 s is 1.02 frames, so 2.
    int framesLater;
};

void PrintTo(const LatencyCase& c, std::ostream* os) { *os << "latency " << c.latency << " s"; }

class SandboxWorkerLatency : public testing::TestWithParam<std::tuple<LatencyCase, SandboxHost::Clock>> {};

TEST_P(SandboxWorkerLatency, LandsInTheExactFrame) {
    const auto [c, clock] = GetParam();
    SandboxHost host(clock);
    host.frames(30);
    host.ads().worker().schedule(c.latency, host.recorder("due"));
    host.frames(c.framesLater - 1);
    EXPECT_TRUE(host.log.empty()) << "latency " << c.latency << " arrived early";
    host.frame();
    EXPECT_EQ(host.log, Log{fmt::format("{} due", 30 + c.framesLater)}) << "latency " << c.latency;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SandboxWorkerLatency,
    testing::Combine(testing::Values(LatencyCase{0.0, 1}, LatencyCase{-1.0, 1}, LatencyCase{0.01, 1},
                                     LatencyCase{1.0 / 60.0, 1}, LatencyCase{0.017, 2}, LatencyCase{0.2, 12},
                                     LatencyCase{1.0, 60}, LatencyCase{2.5, 150}),
                     testing::Values(SandboxHost::Clock::Counted, SandboxHost::Clock::Accumulated)));

TEST(SandboxWorker, PostsAtAdvanceButRunsOnlyInTheDrain) {
    engine::MainThreadQueue queue;
    SandboxWorker worker(queue);
    int ran = 0;
    worker.schedule(0.1, [&] { ++ran; });
    worker.advanceTo(0.05);
    EXPECT_EQ(queue.drain(), 0u);
    EXPECT_EQ(worker.scheduledCount(), 1u) << "not yet due";
    // Reaching the due time exactly is enough. The drain below must already find the callback, so
    // advanceTo has to finish posting before it returns.
    worker.advanceTo(0.1);
    EXPECT_EQ(ran, 0) << "advanceTo must not run callbacks itself";
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(worker.scheduledCount(), 0u);
}

TEST(SandboxWorker, TimeNeverGoesBack) {
    SandboxHost host;
    auto& worker = host.ads().worker();
    worker.advanceTo(1.0);
    worker.advanceTo(0.5);
    EXPECT_EQ(worker.now(), 1.0);
    // Due at 1.1, counted from the kept time 1.0. Had the clock gone back to 0.5, this would be
    // due at 0.6 and land at 1.05.
    worker.schedule(0.1, host.recorder("due"));
    worker.advanceTo(1.05);
    host.queue().drain();
    EXPECT_TRUE(host.log.empty());
    worker.advanceTo(1.1);
    host.queue().drain();
    EXPECT_EQ(host.log.size(), 1u);
}

TEST(SandboxWorker, DestructionDropsWhatIsNotYetDueAndJoins) {
    engine::MainThreadQueue queue;
    auto captured = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = captured;
    {
        SandboxWorker worker(queue);
        // The move leaves the callback as the only owner, so the weak pointer expires only once
        // the callback itself is destroyed.
        worker.schedule(5.0, [captured = std::move(captured)] { ++*captured; });
        worker.advanceTo(1.0);
    }
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(queue.drain(), 0u);
}

// Under ThreadSanitizer this is the hand-over's proof: callbacks touch plain,
// unguarded main-thread state and schedule more work from inside the drain,
// while another thread keeps rewriting the script.
TEST(SandboxWorker, HandOverUnderLoadStaysOnTheMainThread) {
    SandboxHost host;
    auto& worker = host.ads().worker();
    int ran = 0; // deliberately not atomic
    int offThread = 0;
    std::function<void(int)> spawn = [&](int depth) {
        ++ran;
        if (!host.queue().onMainThread()) ++offThread;
        // Holds spawn by reference, so spawn must outlive every step still waiting.
        if (depth > 0) worker.schedule(0.001 * (depth % 7), [&spawn, depth] { spawn(depth - 1); });
    };
    std::atomic<bool> done = false;
    std::thread writer([&] {
        for (int i = 0; !done; ++i)
            host.script().setLoad(AdSlot::PrimaryInterstitial, i % 2 ? LoadOutcome::Fill : LoadOutcome::Error,
                                  0.01 * (i % 5));
    });
    for (int frame = 0; frame < 600; ++frame) {
        worker.schedule(0.0, [&spawn] { spawn(5); });
        host.primary().loadInterstitial("unit", {}, [&](auto, auto) { ++ran; });
        host.frame();
    }
    // The last chain still needs a frame for each remaining step, and the last loads have their
    // latency to wait out.
    host.frames(30);
    done = true;
    writer.join();
    // A chain runs at depths 5 down to 0, six times, and a load calls back once whether it fills
    // or fails: 3600 + 600 = 4200.
    EXPECT_EQ(ran, 600 * 6 + 600);
    EXPECT_EQ(offThread, 0);
}

} // namespace
} // namespace adnet::test
