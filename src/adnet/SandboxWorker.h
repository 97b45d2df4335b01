#pragma once
// The sandbox networks' own thread. It decides *when* a callback is due and
// hands it to the main thread's queue; it runs no game code itself.
//
// Time is real time as the host reports it: once per frame, before draining
// the queue, the host calls advanceTo(). That call hands the time to the worker
// and returns once the worker has posted every callback due at or before it, in
// due-time order, ties in scheduling order. So a callback lands in the same
// frame on every run, and the game's time scale does not touch sandbox timing.
#include "engine/MainThreadQueue.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace adnet {

class SandboxWorker {
public:
    using Task = engine::MainThreadQueue::Task;

    // `queue` must outlive the worker.
    explicit SandboxWorker(engine::MainThreadQueue& queue);
    // Stops and joins the thread; callbacks not yet posted are dropped.
    ~SandboxWorker();
    SandboxWorker(const SandboxWorker&) = delete;
    SandboxWorker& operator=(const SandboxWorker&) = delete;

    // Main thread. `task` becomes due `delaySeconds` after now(); a delay of 0
    // (or less) is due at once and arrives with the next advanceTo().
    void schedule(double delaySeconds, Task task);
    // Main thread, once per frame before the drain. Time never goes back: an
    // earlier time than now() is ignored.
    void advanceTo(double realSeconds);
    // Main thread. The time of the last advanceTo() (0 before the first).
    double now() const;
    std::size_t scheduledCount() const;

private:
    struct Entry {
        double due;
        std::uint64_t order;
        Task task;
    };
    static bool later(const Entry& a, const Entry& b);
    bool firstIsDue() const;
    void run();

    engine::MainThreadQueue& queue_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;    // main -> worker: a new time to reach
    std::condition_variable reached_; // worker -> main: every due task is posted
    std::vector<Entry> heap_;         // min-heap on (due, order)
    double now_ = 0.0;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t requested_ = 0; // advances handed to the worker
    std::uint64_t handled_ = 0;   // advances the worker has finished
    bool stopping_ = false;
    std::thread thread_; // last: starts once everything above exists
};

} // namespace adnet
