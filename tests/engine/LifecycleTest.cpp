// The lifecycle and the order of a frame: awake, start, update, delayed
// calls, lateUpdate, onGui, destruction; objects made mid-frame; activation.
#include "World.h"

#include "engine/EnableWhenActive.h"

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

namespace engine::test {
namespace {

class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, SceneObjectsAllWakeBeforeAnyStarts) {
    build[1] = [&](Runtime&) {
        probe("A").on("awake",
                      [&](Probe&) { journal.push_back(rt.findAllNamed("B").empty() ? "B missing" : "B exists"); });
        probe("B");
    };
    rt.boot(1);
    EXPECT_EQ(journal, (Journal{"A.awake", "B exists", "A.onEnable", "B.awake", "B.onEnable"}));
    journal.clear();
    frames(1);
    EXPECT_EQ(journal, (Journal{"A.start", "B.start", "A.update", "B.update", "A.lateUpdate", "B.lateUpdate"}));
}

// Shown and hidden again while the scene is still being built, an object
// wakes with the others once the whole scene exists.
TEST_F(LifecycleTest, ActivationDuringTheBuildWaitsForTheWholeScene) {
    build[1] = [&](Runtime&) {
        Probe& a = probe("A");
        a.on("awake", [&](Probe&) { journal.push_back(rt.findAllNamed("B").empty() ? "B missing" : "B exists"); });
        a.gameObject().setActive(false);
        a.gameObject().setActive(true);
        probe("B");
    };
    rt.boot(1);
    EXPECT_EQ(journal, (Journal{"A.awake", "B exists", "A.onEnable", "B.awake", "B.onEnable"}));
}

TEST_F(LifecycleTest, FrameRunsItsPhasesInOrder) {
    Probe& a = probe("A");
    Probe& b = probe("B");
    frames(1); // A and B started; the physics clock holds 1/60 s
    rt.addSystem(std::make_unique<PhaseRecorder>(&journal));
    rt.mainThread().post([&] { journal.push_back("queued"); });
    probe("C"); // made between frames: starts in the next one
    a.invoke("Ping", 0.0f);
    rt.input().pushGuiEvent({GuiEventType::MouseDown, Vec2(1.0f, 2.0f)});
    b.on("lateUpdate", [&](Probe&) { rt.destroy(a.gameObject()); });
    journal.clear();
    frames(1);
    EXPECT_EQ(journal, (Journal{"beginFrame", "queued", "C.start", "fixedStep", "A.update", "B.update", "C.update",
                                "A.Ping", "A.lateUpdate", "B.lateUpdate", "C.lateUpdate",
                                // A is marked now: no more hooks, then its end
                                "B.onGui", "C.onGui", "A.onDisable", "A.onDestroy", "endFrame"}));
}

// Made in a hook after the start phase, an object wakes at once and starts in
// the next frame; made inside another's start, it is taken into the same start
// phase and so also updates in that frame.
TEST(Lifecycle, ObjectMadeMidFrameStartsInTheNextFrameUnlessMadeInAStart) {
    struct Case {
        const char* hook;
        bool startsThisFrame;
    };
    for (const Case c : {Case{"start", true}, Case{"update", false}, Case{"Ping", false}, Case{"lateUpdate", false},
                         Case{"onGui", false}}) {
        SCOPED_TRACE(c.hook);
        World w;
        Probe& maker = w.probe("Maker");
        if (std::string_view(c.hook) != "start") w.frames(1); // Maker's own first frame is behind it
        bool made = false;
        maker.on(c.hook, [&](Probe&) {
            if (!std::exchange(made, true)) w.probe("New");
        });
        maker.invoke("Ping", 0.0f);
        w.rt.input().pushGuiEvent({});
        w.frames(1);
        ASSERT_TRUE(made);
        if (c.startsThisFrame) {
            EXPECT_EQ(w.hooksOf("New"), (Hooks{"awake", "onEnable", "start", "update", "lateUpdate", "onGui"}));
            continue;
        }
        EXPECT_EQ(w.hooksOf("New"), (Hooks{"awake", "onEnable"}));
        w.journal.clear();
        w.frames(1);
        EXPECT_EQ(w.hooksOf("New"), (Hooks{"start", "update", "lateUpdate"}));
    }
}

TEST_F(LifecycleTest, InactiveObjectsSleepUntilActivated) {
    GameObject* parent = nullptr;
    GameObject* nested = nullptr;
    build[1] = [&](Runtime& r) {
        probe("Hidden").gameObject().setActive(false);
        parent = &r.createObject("Parent");
        parent->setActive(false);
        probe("Child", parent); // active itself, inactive in the hierarchy
        nested = &probe("Nested", parent).gameObject();
    };
    rt.boot(1);
    rt.input().pushGuiEvent({});
    frames(3);
    EXPECT_TRUE(journal.empty()) << journal.front();

    nested->setActive(false);
    nested->setActive(true); // still under an inactive parent
    EXPECT_TRUE(journal.empty());

    rt.findAllNamed("Hidden").front()->setActive(true);
    parent->setActive(true);
    for (const char* name : {"Hidden", "Child", "Nested"}) EXPECT_EQ(hooksOf(name), (Hooks{"awake", "onEnable"}));
    journal.clear();
    rt.input().pushGuiEvent({});
    frames(1);
    EXPECT_EQ(hooksOf("Child"), (Hooks{"start", "update", "lateUpdate", "onGui"}));

    // Put to sleep after starting: quiet, and neither awake nor start again on return.
    parent->setActive(false);
    rt.input().pushGuiEvent({});
    frames(2);
    parent->setActive(true);
    frames(1);
    EXPECT_EQ(hooksOf("Child"),
              (Hooks{"start", "update", "lateUpdate", "onGui", "onDisable", "onEnable", "update", "lateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatedBeforeItsFirstFrameStartsWhenActivated) {
    Probe& a = probe("A");
    a.gameObject().setActive(false);
    frames(2);
    a.gameObject().setActive(true);
    frames(1);
    EXPECT_EQ(hooksOf("A"), (Hooks{"awake", "onEnable", "onDisable", "onEnable", "start", "update", "lateUpdate"}));
}

// Disabled before its first frame, a behaviour waits, however long and
// whatever happens to its object meanwhile, and starts once enabled.
TEST_F(LifecycleTest, DisabledBeforeItsFirstFrameStartsWhenEnabled) {
    Probe& a = probe("A");
    a.enabled = false;
    frames(2);
    a.gameObject().setActive(false);
    a.gameObject().setActive(true);
    frames(1);
    EXPECT_EQ(hooksOf("A"), (Hooks{"awake", "onEnable", "onDisable", "onEnable"}));
    journal.clear();
    a.enabled = true;
    frames(2);
    EXPECT_EQ(hooksOf("A"), (Hooks{"start", "update", "lateUpdate", "update", "lateUpdate"}));
}

// What a behaviour's update does to one after it in the same phase counts at
// once, in that phase, and in the frames after it: the frame keeps a list of
// who runs between such changes, so each kind of change is tried here.
TEST(Lifecycle, ChangesMadeDuringAPhaseReachTheRestOfIt) {
    using Step = std::function<void(Probe & later, GameObject & asleep)>;
    struct Case {
        const char* name;
        Step before; // between frames, while the list is settled
        Step change; // in the update of the behaviour before it
        Hooks later; // what the later behaviour hears over the next two frames
    };
    const Step nothing = [](Probe&, GameObject&) {};
    const Case cases[] = {
        {"deactivated", nothing, [](Probe& p, GameObject&) { p.gameObject().setActive(false); }, {"onDisable"}},
        {"disabled", nothing, [](Probe& p, GameObject&) { p.enabled = false; }, {}},
        {"marked for destruction",
         nothing,
         [](Probe& p, GameObject&) { p.runtime().destroy(p.gameObject()); },
         {"onDisable", "onDestroy"}},
        {"moved under an inactive parent",
         nothing,
         [](Probe& p, GameObject& asleep) { p.gameObject().setParent(&asleep); },
         {}}, // a new parent sends no hooks
        {"activated",
         [](Probe& p, GameObject&) { p.gameObject().setActive(false); },
         [](Probe& p, GameObject&) { p.gameObject().setActive(true); },
         {"onEnable", "update", "lateUpdate", "update", "lateUpdate"}},
        {"enabled",
         [](Probe& p, GameObject&) { p.enabled = false; },
         [](Probe& p, GameObject&) { p.enabled = true; },
         {"update", "lateUpdate", "update", "lateUpdate"}},
        {"moved out from under it",
         [](Probe& p, GameObject& asleep) { p.gameObject().setParent(&asleep); },
         [](Probe& p, GameObject&) { p.gameObject().setParent(nullptr); },
         {"update", "lateUpdate", "update", "lateUpdate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        GameObject& asleep = w.rt.createObject("Asleep");
        asleep.setActive(false);
        Probe& first = w.probe("First");
        Probe& later = w.probe("Later");
        w.probe("Last");
        w.frames(1);
        c.before(later, asleep);
        w.frames(2);
        bool changed = false;
        first.on("update", [&](Probe&) {
            if (!std::exchange(changed, true)) c.change(later, asleep);
        });
        w.journal.clear();
        w.frames(2);
        EXPECT_EQ(w.hooksOf("Later"), c.later);
        EXPECT_EQ(w.hooksOf("Last"), (Hooks{"update", "lateUpdate", "update", "lateUpdate"}));
    }
}

// A behaviour waiting for an object to show sleeps disabled; the object
// becoming active, itself or through its parent, enables it again, and a copy
// of that object wakes nobody.
TEST_F(LifecycleTest, ASleeperWakesWhenWhatItWaitsForShows) {
    GameObject& holder = rt.createObject("Holder");
    holder.setActive(false);
    GameObject& panel = rt.createObject("Panel", &holder);
    Probe& waiter = probe("Waiter");
    EnableWhenActive::add(panel, waiter);
    frames(1);
    waiter.enabled = false;
    journal.clear();
    frames(1);
    EXPECT_EQ(hooksOf("Waiter"), Hooks{});

    holder.setActive(true);
    EXPECT_TRUE(waiter.enabled);
    frames(1);
    EXPECT_EQ(hooksOf("Waiter"), (Hooks{"update", "lateUpdate"}));

    waiter.enabled = false;
    GameObject& copy = rt.instantiate(panel, Vec3(0.0f), identityRotation());
    copy.setActive(false);
    copy.setActive(true);
    EXPECT_FALSE(waiter.enabled);
    panel.setActive(false);
    panel.setActive(true);
    EXPECT_TRUE(waiter.enabled);
}

TEST_F(LifecycleTest, DestroyedObjectsEndInTheOrderTheyWereMarked) {
    // Made child first, so the allocator's order differs from the hierarchy's.
    Probe& wheel = probe("Wheel");
    Probe& car = probe("Car");
    wheel.gameObject().setParent(&car.gameObject());
    Probe& barrier = probe("Barrier");
    Probe& last = probe("Last");
    last.on("update", [&](Probe&) {
        rt.destroy(barrier.gameObject());
        rt.destroy(wheel.gameObject());
        rt.destroy(car.gameObject()); // takes the already marked wheel along once
    });
    frames(1);
    Journal ends;
    for (const std::string& e : journal)
        if (e.ends_with(".onDestroy")) ends.push_back(e);
    EXPECT_EQ(ends, (Journal{"Barrier.onDestroy", "Wheel.onDestroy", "Car.onDestroy"}));
}

TEST_F(LifecycleTest, GuiEventsReachOnGuiInArrivalOrderOnce) {
    Probe& a = probe("A");
    rt.input().pushGuiEvent({GuiEventType::MouseDown, Vec2(10.0f, 20.0f)});
    rt.input().pushGuiEvent({GuiEventType::MouseUp, Vec2(11.0f, 21.0f)});
    frames(2);
    ASSERT_EQ(a.events.size(), 2u);
    EXPECT_EQ(a.events[0].type, GuiEventType::MouseDown);
    EXPECT_EQ(a.events[0].position, Vec2(10.0f, 20.0f));
    EXPECT_EQ(a.events[1].type, GuiEventType::MouseUp);
}

} // namespace
} // namespace engine::test
