// Frames that wait on the disk: the whole autoplay (30 levels through the menu,
// every scene load with its checkpoint) with its store on a disk-backed folder,
// against the same run with the store on a memory file system, side by side in
// one run. Counted: the disk syncs made on the main thread while frames run
// (target 0) and on the store's own thread; timed: every frame, from the start
// of one to the start of the next. Opening and closing the store are outside
// the frames and not counted.
//
// The disk folder is made under the working directory (DRIVE_DISK_DIR=PATH to
// choose another), the memory one under /dev/shm; each must be what it says.
#include "CountingVfs.h"
#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "engine/Runtime.h"
#include "engine/System.h"

#include <benchmark/benchmark.h>

#include <linux/magic.h>
#include <sys/vfs.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Marks the start of every frame.
class FrameClock : public engine::System {
public:
    explicit FrameClock(test_support::CountingVfs& syncs) : syncs_(syncs) {}
    void beginFrame(double) override {
        if (starts_.empty()) syncs_.reset(); // from the first frame on
        starts_.push_back(Clock::now());
    }
    // Frame lengths in microseconds, the last frame ended at `end`.
    std::vector<double> frames(Clock::time_point end) const {
        std::vector<double> lengths;
        for (std::size_t i = 0; i < starts_.size(); ++i)
            lengths.push_back(
                std::chrono::duration<double, std::micro>((i + 1 < starts_.size() ? starts_[i + 1] : end) - starts_[i])
                    .count());
        return lengths;
    }

private:
    test_support::CountingVfs& syncs_;
    std::vector<Clock::time_point> starts_;
};

struct Run {
    std::vector<double> frames; // µs, in frame order
    long mainSyncs = 0;
    long otherSyncs = 0;
    double walPages = 0; // in the log at the end, before the store closes
};

class NullBuffer : public std::streambuf {
    int overflow(int c) override { return c; }
};

Run autoplayOn(const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    test_support::CountingVfs syncs;
    Run run;
    {
        app::GameSession session(app::SessionOptions{DRIVE_ASSET_DIR, folder});
        FrameClock& clock = session.runtime().addSystem(std::make_unique<FrameClock>(syncs));
        NullBuffer discard;
        std::ostream out(&discard);
        app::runAutoplay(session, app::AutoplayOptions{}, out);
        const Clock::time_point end = Clock::now();
        run.mainSyncs = syncs.onOwnerThread();
        run.otherSyncs = syncs.onOtherThreads();
        run.frames = clock.frames(end);
        std::error_code ec;
        const auto wal = fs::file_size(folder / "prefs.db-wal", ec);
        run.walPages = ec ? 0.0 : static_cast<double>(wal - 32) / (4096 + 24);
    }
    fs::remove_all(folder);
    return run;
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

bool onMemory(const fs::path& folder) {
    struct statfs info {};
    return statfs(folder.c_str(), &info) == 0 && info.f_type == TMPFS_MAGIC;
}

void BM_AutoplayStoreOnDiskAgainstMemory(benchmark::State& state) {
    const char* chosen = std::getenv("DRIVE_DISK_DIR");
    const fs::path disk = fs::path(chosen != nullptr ? chosen : fs::current_path()) / "frame-sync-bench-store";
    const fs::path memory = "/dev/shm/drive-frame-sync-bench-store";
    fs::create_directories(disk.parent_path());
    if (onMemory(disk.parent_path()) || !fs::is_directory("/dev/shm") || !onMemory("/dev/shm")) {
        state.SkipWithError("needs a disk-backed working folder and /dev/shm on memory");
        return;
    }
    Run onDisk, inMemory;
    double worstRatioP99 = 0, worstRatioMax = 0;
    long mainSyncs = 0, otherSyncs = 0;
    for (auto _ : state) {
        inMemory = autoplayOn(memory);
        onDisk = autoplayOn(disk);
        mainSyncs += onDisk.mainSyncs;
        otherSyncs += onDisk.otherSyncs;
        worstRatioP99 = std::max(worstRatioP99, percentile(onDisk.frames, 0.99) / percentile(inMemory.frames, 0.99));
        worstRatioMax = std::max(worstRatioMax, percentile(onDisk.frames, 1.0) / percentile(inMemory.frames, 1.0));
    }
    state.counters["frames"] = static_cast<double>(onDisk.frames.size());
    state.counters["wal_pages"] = onDisk.walPages;
    state.counters["main_syncs"] = static_cast<double>(mainSyncs);
    state.counters["other_syncs"] = static_cast<double>(otherSyncs);
    state.counters["disk_p99_us"] = percentile(onDisk.frames, 0.99);
    state.counters["mem_p99_us"] = percentile(inMemory.frames, 0.99);
    state.counters["disk_max_us"] = percentile(onDisk.frames, 1.0);
    state.counters["mem_max_us"] = percentile(inMemory.frames, 1.0);
    state.counters["worst_p99_ratio"] = worstRatioP99;
    state.counters["worst_max_ratio"] = worstRatioMax;
}

} // namespace

BENCHMARK(BM_AutoplayStoreOnDiskAgainstMemory)->Unit(benchmark::kMillisecond)->Iterations(5);
