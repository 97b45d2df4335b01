// Work posted from other threads runs on the main thread, in a drain only.
#include "World.h"

#include "engine/MainThreadQueue.h"

#include <thread>
#include <vector>

namespace engine::test {
namespace {

// Four producers post 100 tasks each, all appending to one unguarded vector. That holds no race as
// long as post() never runs a task itself, since the appends then all happen inside drain() on
// this thread.
TEST(MainThreadQueue, RunsOtherThreadsTasksOnlyWhenDrained) {
    MainThreadQueue queue;
    constexpr int kThreads = 4;
    constexpr int kTasksEach = 100;
    std::vector<std::thread::id> ranOn;
    std::vector<std::thread> producers;
    for (int i = 0; i < kThreads; ++i)
        producers.emplace_back([&] {
            for (int k = 0; k < kTasksEach; ++k) queue.post([&] { ranOn.push_back(std::this_thread::get_id()); });
        });
    for (std::thread& t : producers) t.join();
    EXPECT_TRUE(ranOn.empty());

    EXPECT_EQ(queue.drain(), static_cast<std::size_t>(kThreads * kTasksEach));
    // Comparing with 400 copies of this thread's id checks the number of tasks and where each one
    // ran.
    EXPECT_EQ(ranOn, std::vector<std::thread::id>(kThreads * kTasksEach, std::this_thread::get_id()));
    EXPECT_EQ(queue.drain(), 0u);
}

TEST(MainThreadQueue, TaskPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    int second = 0;
    // The inner post() is called from inside drain(), so the queue must accept new work while it
    // runs old work, yet leave it out of the current count.
    queue.post([&] { queue.post([&] { ++second; }); });
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(second, 1);
}

TEST(MainThreadQueue, RuntimeDrainsItInTheNextFrame) {
    World w;
    bool ran = false;
    std::thread producer([&] { w.rt.mainThread().post([&] { ran = w.rt.mainThread().onMainThread(); }); });
    producer.join();
    EXPECT_FALSE(ran);
    w.frames(1);
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace engine::test
