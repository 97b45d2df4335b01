// The sandbox worker for builds without threads (the web build): the same
// schedule and the same hand-over, but advanceTo() posts the due callbacks
// itself, in the frame's own hand-over step. The order of events is the
// threaded worker's: due-time order, ties in scheduling order, every callback
// due at or before the frame's time posted before advanceTo() returns.
#include "adnet/SandboxWorker.h"

#include <algorithm>
#include <cassert>

namespace adnet {

namespace {
// As in the threaded worker: a few ulps of summed frame times still count.
constexpr double kTimeTolerance = 1e-6;
} // namespace

// thread_ stays empty: nothing runs beside the main thread.
SandboxWorker::SandboxWorker(engine::MainThreadQueue& queue) : queue_(queue) {}

SandboxWorker::~SandboxWorker() { stopping_ = true; }

bool SandboxWorker::later(const Entry& a, const Entry& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }

bool SandboxWorker::firstIsDue() const { return !heap_.empty() && heap_.front().due <= now_ + kTimeTolerance; }

void SandboxWorker::schedule(double delaySeconds, Task task) {
    assert(queue_.onMainThread());
    heap_.push_back({now_ + std::max(delaySeconds, 0.0), nextOrder_++, std::move(task)});
    std::push_heap(heap_.begin(), heap_.end(), later);
}

void SandboxWorker::advanceTo(double realSeconds) {
    assert(queue_.onMainThread());
    now_ = std::max(now_, realSeconds);
    ++requested_;
    while (firstIsDue()) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        queue_.post(std::move(heap_.back().task));
        heap_.pop_back();
    }
    handled_ = requested_;
}

double SandboxWorker::now() const { return now_; }

std::size_t SandboxWorker::scheduledCount() const { return heap_.size(); }

void SandboxWorker::run() {}

} // namespace adnet
