#include "adnet/SandboxWorker.h"

#include <algorithm>
#include <cassert>

namespace adnet {

namespace {
// A host that adds 1/60 s per frame is a few ulps off n/60 after n frames; a
// callback due within this much of a frame's time still belongs to that frame.
constexpr double kTimeTolerance = 1e-6;
} // namespace

SandboxWorker::SandboxWorker(engine::MainThreadQueue& queue) : queue_(queue), thread_([this] { run(); }) {}

SandboxWorker::~SandboxWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

bool SandboxWorker::later(const Entry& a, const Entry& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }

bool SandboxWorker::firstIsDue() const { return !heap_.empty() && heap_.front().due <= now_ + kTimeTolerance; }

void SandboxWorker::schedule(double delaySeconds, Task task) {
    assert(queue_.onMainThread());
    std::lock_guard lock(mutex_);
    heap_.push_back({now_ + std::max(delaySeconds, 0.0), nextOrder_++, std::move(task)});
    std::push_heap(heap_.begin(), heap_.end(), later);
}

void SandboxWorker::advanceTo(double realSeconds) {
    assert(queue_.onMainThread());
    // The worker touches the time and the heap only between being woken here
    // and the wait below; outside that, only this thread does, so it moves the
    // time and looks at the heap without the lock: an idle frame takes none
    // and switches no thread.
    now_ = std::max(now_, realSeconds);
    if (!firstIsDue()) return;
    std::unique_lock lock(mutex_);
    const std::uint64_t advance = ++requested_;
    wake_.notify_one();
    reached_.wait(lock, [&] { return handled_ == advance; });
}

double SandboxWorker::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

std::size_t SandboxWorker::scheduledCount() const {
    std::lock_guard lock(mutex_);
    return heap_.size();
}

void SandboxWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || handled_ != requested_; });
        if (stopping_) return;
        // The main thread waits in advanceTo() meanwhile, so the heap and the
        // time hold still; posting under the lock keeps the order exact.
        while (firstIsDue()) {
            std::pop_heap(heap_.begin(), heap_.end(), later);
            queue_.post(std::move(heap_.back().task));
            heap_.pop_back();
        }
        handled_ = requested_;
        reached_.notify_one();
    }
}

} // namespace adnet
