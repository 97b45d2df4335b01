// The sandbox ad networks' share of a frame: the hand-over from the worker to
// the main thread, and what an idle frame costs.
#include "adnet/SandboxWorker.h"
#include "engine/MainThreadQueue.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {
// Every allocation of the process, so a benchmark can report its own per frame.
std::atomic<std::size_t> allocations{0};
} // namespace

// GCC 12 sees the malloc inside the replaced operator new and flags the free
// in the matching delete as a mismatch; the pair is consistent.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A frame with nothing due: advanceTo then drain, with `range(0)` callbacks
// waiting far in the future. Reports allocations per frame (expected: 0).
void BM_IdleFrame(benchmark::State& state) {
    engine::MainThreadQueue queue;
    adnet::SandboxWorker worker(queue);
    for (int i = 0; i < state.range(0); ++i) worker.schedule(1e9, [] {});
    double now = 0.0;
    const std::size_t before = allocations.load();
    for (auto _ : state) {
        now += kFrame;
        worker.advanceTo(now);
        benchmark::DoNotOptimize(queue.drain());
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleFrame)->Arg(0)->Arg(16);

// A frame that hands one callback over: the worker wakes, posts, and the main
// thread runs it in the same frame's drain.
void BM_FrameWithOneHandOver(benchmark::State& state) {
    engine::MainThreadQueue queue;
    adnet::SandboxWorker worker(queue);
    double now = 0.0;
    int ran = 0;
    const std::size_t before = allocations.load();
    for (auto _ : state) {
        worker.schedule(0.0, [&ran] { ++ran; });
        now += kFrame;
        worker.advanceTo(now);
        queue.drain();
    }
    benchmark::DoNotOptimize(ran);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameWithOneHandOver);

// Hand-over latency in frames: each frame schedules a callback with a delay
// spread over half a second; the callback notes how many frames after the
// earliest frame that could run it it ran. That earliest frame is the first
// whose time reaches the due time, and never the requesting frame itself, whose
// drain has passed: a delay of 0 lands in the next frame.
void BM_HandOverLatencyFrames(benchmark::State& state) {
    engine::MainThreadQueue queue;
    adnet::SandboxWorker worker(queue);
    long frame = 0;
    long worst = 0;
    long delivered = 0;
    double sum = 0.0;
    for (auto _ : state) {
        const double delay = static_cast<double>((frame * 7919) % 500) / 1000.0;
        const double due = static_cast<double>(frame) * kFrame + delay;
        const long earliest = std::max(frame + 1, static_cast<long>(std::ceil((due - 1e-6) / kFrame)));
        worker.schedule(delay, [&, earliest] {
            const long late = frame - earliest;
            worst = std::max(worst, std::labs(late));
            sum += static_cast<double>(late);
            ++delivered;
        });
        ++frame;
        worker.advanceTo(static_cast<double>(frame) * kFrame);
        queue.drain();
    }
    state.counters["frames_late_max"] = static_cast<double>(worst);
    state.counters["frames_late_mean"] = delivered ? sum / static_cast<double>(delivered) : 0.0;
    state.counters["delivered"] = static_cast<double>(delivered);
}
BENCHMARK(BM_HandOverLatencyFrames)->Iterations(6000);

} // namespace
