#pragma once
// Hands work from other threads to the main thread. Producers post from any
// thread; the engine drains the queue once per frame on the main thread, so no
// game code ever runs elsewhere. Draining an empty queue reads one flag, takes
// no lock and allocates nothing; the two buffers keep their capacity between frames.
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    using Task = std::function<void()>;

    MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}

    // Any thread.
    void post(Task task) {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(task));
        posted_.store(true, std::memory_order_release);
    }

    // Main thread only. Tasks posted while draining wait for the next drain.
    // Returns the number of tasks run.
    std::size_t drain() {
        // A post that has not set the flag yet is still under way: it is run by the next drain.
        if (!posted_.load(std::memory_order_acquire)) return 0;
        {
            std::lock_guard lock(mutex_);
            posted_.store(false, std::memory_order_relaxed);
            if (incoming_.empty()) return 0;
            running_.swap(incoming_);
        }
        for (auto& task : running_) task();
        const std::size_t ran = running_.size();
        running_.clear();
        return ran;
    }

    bool onMainThread() const { return std::this_thread::get_id() == mainThread_; }
    // The thread that drains; set by the engine when it takes over a queue.
    void adoptCurrentThread() { mainThread_ = std::this_thread::get_id(); }

private:
    std::mutex mutex_;
    std::vector<Task> incoming_;
    std::vector<Task> running_;
    std::atomic<bool> posted_{false}; // incoming_ may hold tasks; written under the lock
    std::thread::id mainThread_;
};

} // namespace engine
