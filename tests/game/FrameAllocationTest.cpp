// Ordinary frames allocate nothing: the menu at rest, a level being driven,
// the finish and its complete panel. Counted by a replaced operator new on the
// main thread (the ad networks' and the store's own threads are not counted).
#include "CountingAllocator.h"

#include "app/GameSession.h"
#include "core/CrossSceneState.h"
#include "core/SceneIndex.h"
#include "gameplay/Autopilot.h"
#include "vehicle/VehicleControls.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

long allocationsOver(
    engine::Runtime& rt, int frames, const std::function<void()>& beforeEach = [] {}) {
    counting_allocator::Count count;
    for (int i = 0; i < frames; ++i) {
        beforeEach();
        rt.frame();
    }
    return count.allocations();
}

TEST(FrameAllocations, TheMenuAtRestAllocatesNothing) {
    app::GameSession session(app::SessionOptions{DRIVE_ASSET_DIR, std::nullopt});
    session.start(core::kMenu);
    engine::Runtime& rt = session.runtime();
    for (int i = 0; i < 180; ++i) rt.frame(); // the ads have loaded and the banners show
    EXPECT_EQ(allocationsOver(rt, 600), 0);
}

TEST(FrameAllocations, DrivingAndTheFinishAllocateNothing) {
    app::GameSession session(app::SessionOptions{DRIVE_ASSET_DIR, std::nullopt});
    engine::Runtime& rt = session.runtime();
    rt.store().writeInt("car1", 1);
    rt.store().writeInt("startpanel", 1);
    core::crossScene(rt).CurrentLevel = 1;
    session.start(core::kGamePlay);
    gameplay::Autopilot autopilot(rt, session.content().levels.at(0), *rt.findObjectOfType<vehicle::VehicleControls>());
    for (int i = 0; i < 60; ++i) {
        autopilot.drive();
        rt.frame();
    }
    EXPECT_EQ(allocationsOver(rt, 120, [&] { autopilot.drive(); }), 0) << "while driving";
    while (!autopilot.finished() && rt.time().time < 60.0) {
        autopilot.drive();
        rt.frame();
    }
    ASSERT_TRUE(autopilot.finished());
    for (int i = 0; i < 6 * 60; ++i) rt.frame(); // the finish, the complete panel, its banners
    EXPECT_EQ(allocationsOver(rt, 300), 0) << "under the complete panel";
}

} // namespace
