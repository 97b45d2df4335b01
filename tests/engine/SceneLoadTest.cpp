// Scene loads: deferred to the next frame, the old scene's end, the objects
// kept across loads.
#include "World.h"

#include <stdexcept>

namespace engine::test {
namespace {

// The tests put scene builders into build, drive the runtime with boot, loadScene and frames, and
// judge most results by the journal the probes share. loadScene only files a request; the next
// frame ends the old scene's objects, runs the new builder and goes on to start and update what it
// made. A builder has to be in place before the frame or boot that runs it. Clearing the journal
// just before a frame limits the expected list to that frame.
class SceneLoadTest : public EngineTest {};

TEST_F(SceneLoadTest, TakesEffectAtTheStartOfTheNextFrame) {
    Probe* button = nullptr;
    build[1] = [&](Runtime&) {
        button = &probe("Button");
        probe("Panel");
    };
    build[2] = [&](Runtime&) { probe("Car"); };
    rt.boot(1);
    frames(1);
    // Taken while the button is alive: the raw pointer dangles after the load, whereas the Ref can
    // still be asked and reads empty.
    const Ref<GameObject> buttonObject(button->gameObject());
    button->on("update", [&](Probe&) {
        rt.loadScene(2);
        // The rest of the handler still runs in the old scene.
        journal.push_back("loading from " + rt.activeSceneName());
        EXPECT_TRUE(rt.findAllNamed("Car").empty());
    });
    journal.clear();
    frames(1);
    EXPECT_EQ(journal,
              (Journal{"Button.update", "loading from Menu", "Panel.update", "Button.lateUpdate", "Panel.lateUpdate"}));
    EXPECT_TRUE(rt.loadPending());
    EXPECT_EQ(rt.activeSceneName(), "Menu");
    EXPECT_TRUE(buttonObject);

    journal.clear();
    frames(1);
    // Each old object gets its onDisable and onDestroy before the next one's, and all of them
    // before Car wakes. Car starts in this same frame because the swap comes ahead of the start
    // phase.
    EXPECT_EQ(journal, (Journal{"Button.onDisable", "Button.onDestroy", "Panel.onDisable", "Panel.onDestroy",
                                "Car.awake", "Car.onEnable", "Car.start", "Car.update", "Car.lateUpdate"}));
    EXPECT_FALSE(rt.loadPending());
    EXPECT_EQ(rt.activeSceneName(), "GamePlay");
    EXPECT_EQ(rt.activeSceneIndex(), 2);
    EXPECT_FALSE(buttonObject);
    EXPECT_EQ(rt.objectCount(), 1u);
}

TEST_F(SceneLoadTest, ReloadingTheActiveSceneBuildsItAfresh) {
    build[2] = [&](Runtime&) { probe("Car"); };
    rt.boot(2);
    frames(3);
    const Ref<Probe> first(rt.findObjectOfType<Probe>());
    // A mark on the old probe: reading 0 after the reload proves a new Probe rather than the old
    // one reused.
    first->count = 4;
    rt.loadScene(2);
    journal.clear();
    frames(1);
    EXPECT_EQ(hooksOf("Car"), (Hooks{"onDisable", "onDestroy", "awake", "onEnable", "start", "update", "lateUpdate"}));
    EXPECT_FALSE(first);
    ASSERT_NE(rt.findObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(rt.findObjectOfType<Probe>()->count, 0);
}

TEST_F(SceneLoadTest, KeptObjectsSurviveWithTheirState) {
    Probe* keeper = nullptr;
    build[0] = [&](Runtime& r) {
        keeper = &probe("Keeper");
        // Child is never marked itself; it survives as part of Keeper's hierarchy.
        probe("Child", &keeper->gameObject());
        probe("Loader");
        r.keepAcrossScenes(keeper->gameObject()); // marked by the builder itself
    };
    build[1] = [&](Runtime&) { probe("Menu"); };
    rt.boot(0);
    frames(2);
    EXPECT_EQ(hooksOf("Keeper"), (Hooks{"awake", "onEnable", "start", "update", "lateUpdate", "update", "lateUpdate"}));
    EXPECT_EQ(hooksOf("Child").front(), "awake");

    const Ref<Probe> kept(*keeper);
    keeper->count = 7;
    keeper->gameObject().transform().setLocalPosition({1.0f, 2.0f, 3.0f});
    for (int scene : {1, 2, 1}) {
        SCOPED_TRACE(scene);
        rt.loadScene(scene);
        journal.clear();
        frames(1);
        ASSERT_TRUE(kept);
        EXPECT_EQ(hooksOf("Keeper"), (Hooks{"update", "lateUpdate"}));
        EXPECT_EQ(hooksOf("Child"), (Hooks{"update", "lateUpdate"}));
        EXPECT_EQ(kept->count, 7);
        EXPECT_EQ(kept->gameObject().transform().position(), Vec3(1.0f, 2.0f, 3.0f));
        ASSERT_EQ(kept->gameObject().children().size(), 1u);
        EXPECT_EQ(kept->gameObject().children()[0]->name(), "Child");
    }
    EXPECT_TRUE(rt.findAllNamed("Loader").empty());
    // Scene 1 was built twice, but its first Menu ended when scene 2 loaded, so one remains.
    EXPECT_EQ(rt.findAllNamed("Menu").size(), 1u);
}

TEST_F(SceneLoadTest, ObjectDestroyedJustBeforeALoadEndsOnce) {
    // A button handler between two frames destroys an object, then loads.
    build[1] = [&](Runtime&) { probe("Panel"); };
    rt.boot(1);
    frames(1);
    // Still only marked when the load is requested, so both the destroy and the scene's end apply
    // to Panel.
    rt.destroy(*rt.findAllNamed("Panel").front());
    rt.loadScene(2);
    frames(2);
    EXPECT_EQ(count("Panel.onDestroy"), 1);
    EXPECT_EQ(rt.activeSceneName(), "GamePlay");
}

// A builder that throws (a level file found bad while building, say) leaves
// the runtime as it is between frames: what is made next wakes and starts.
TEST_F(SceneLoadTest, BuilderThatThrowsLeavesTheRuntimeWorking) {
    build[1] = [](Runtime&) { throw std::runtime_error("bad level"); };
    rt.loadScene(1);
    EXPECT_THROW(frames(1), std::runtime_error);
    Probe& a = probe("A");
    // While a scene is being built, wakes are held back and this pair would leave no trace. The
    // onDisable and second onEnable expected below show that A woke at once.
    a.gameObject().setActive(false);
    a.gameObject().setActive(true);
    frames(1);
    EXPECT_EQ(hooksOf("A"), (Hooks{"awake", "onEnable", "onDisable", "onEnable", "start", "update", "lateUpdate"}));
}

TEST_F(SceneLoadTest, UnknownBuildIndexThrowsWhereRequested) {
    // The throw comes from loadScene itself, not from a later frame, and leaves no request behind.
    EXPECT_THROW(rt.loadScene(3), std::logic_error);
    EXPECT_FALSE(rt.loadPending());
}

} // namespace
} // namespace engine::test
