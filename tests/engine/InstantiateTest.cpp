// Instantiated copies, and finding objects by type and by tag.
#include "World.h"

#include <glm/gtc/epsilon.hpp>

namespace engine::test {
namespace {

// Compares each component within 1e-5, because turning a vector leaves small rounding errors.
bool near(Vec3 a, Vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-5f)); }

class InstantiateTest : public EngineTest {};

TEST_F(InstantiateTest, CopiesTheTreeWithItsComponentsAndWakesTheCopy) {
    Probe& car = probe("Car");
    GameObject& carObject = car.gameObject();
    car.count = 5;
    carObject.setTag("Player");
    // Differs from the position asked for below, so a copy that kept the template's own place
    // would be noticed.
    carObject.transform().setLocalPosition({9.0f, 9.0f, 9.0f});
    Probe& wheel = probe("Wheel", &carObject);
    wheel.count = 2;
    wheel.gameObject().transform().setLocalPosition({1.0f, 0.0f, 0.0f});
    GameObject& light = rt.createObject("Light", &carObject);
    // Switched off before the probe is added, to see that an inactive child is copied as inactive
    // and its component stays asleep.
    light.setActive(false);
    light.addComponent<Probe>(journal);
    frames(1); // the template has started: its copy must start on its own
    // Drops the template's own hooks, leaving the copy's to be compared below.
    journal.clear();

    const Quat yaw90 = eulerDegrees(0.0f, 90.0f, 0.0f);
    GameObject& copy = rt.instantiate(carObject, {1.0f, 2.0f, 3.0f}, yaw90);
    EXPECT_EQ(copy.name(), "Car (copy)");
    EXPECT_EQ(copy.tag(), "Player");
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_TRUE(near(copy.transform().position(), {1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(near(copy.transform().forward(), kRight));
    // An ASSERT, since the next lines index both children.
    ASSERT_EQ(copy.children().size(), 2u);
    GameObject& wheelCopy = *copy.children()[0];
    GameObject& lightCopy = *copy.children()[1];
    EXPECT_EQ(wheelCopy.name(), "Wheel");
    // The yaw turns the wheel's local (1,0,0) into (0,0,-1); added to the copy's (1,2,3) this
    // gives (1,2,2).
    EXPECT_TRUE(near(wheelCopy.transform().position(), {1.0f, 2.0f, 2.0f})); // (1,0,0) turned by the yaw
    EXPECT_EQ(lightCopy.name(), "Light");
    EXPECT_FALSE(lightCopy.activeSelf());

    Probe* carProbe = copy.getComponent<Probe>();
    ASSERT_NE(carProbe, nullptr);
    EXPECT_NE(carProbe, &car);
    EXPECT_EQ(&carProbe->gameObject(), &copy);
    EXPECT_EQ(carProbe->count, 5);
    EXPECT_EQ(wheelCopy.getComponent<Probe>()->count, 2);
    // Changing the copy must leave the original at 5, which shows the two components do not share
    // state.
    carProbe->count = 1;
    EXPECT_EQ(car.count, 5);

    // The parent wakes before its child, each with awake and then onEnable. The inactive light's
    // copy adds no entry.
    EXPECT_EQ(journal, (Journal{"Car (copy).awake", "Car (copy).onEnable", "Wheel.awake", "Wheel.onEnable"}));
    journal.clear();
    frames(1);
    // Just the root is checked here: the wheel's copy has the same name as the template's wheel,
    // so their entries could not be told apart.
    EXPECT_EQ(hooksOf("Car (copy)"), (Hooks{"start", "update", "lateUpdate"}));

    // The template is untouched.
    EXPECT_EQ(carObject.name(), "Car");
    EXPECT_TRUE(near(carObject.transform().position(), {9.0f, 9.0f, 9.0f}));
    EXPECT_EQ(carObject.children().size(), 2u);
}

TEST_F(InstantiateTest, CopyOfAnInactiveTemplateSleepsUntilActivated) {
    Probe& prefab = probe("Prefab");
    prefab.gameObject().setActive(false);
    // The prefab woke when it was made and was then disabled; clearing those entries leaves the
    // journal to the copy.
    journal.clear();
    GameObject& copy = rt.instantiate(prefab.gameObject(), Vec3(0.0f), identityRotation());
    frames(1);
    // Not even awake may run while the copy is inactive.
    EXPECT_TRUE(journal.empty());
    copy.setActive(true);
    frames(1);
    // Activation brings the hooks that were held back, in their usual order, starting with awake.
    EXPECT_EQ(hooksOf("Prefab (copy)"), (Hooks{"awake", "onEnable", "start", "update", "lateUpdate"}));
}

TEST_F(InstantiateTest, TheCopyListenerHearsEachRootCopyBeforeItWakes) {
    Probe& prefab = probe("Prefab");
    probe("Part", &prefab.gameObject());
    journal.clear();
    std::vector<std::pair<const GameObject*, const GameObject*>> heard;
    rt.setCopyListener([&](const GameObject& original, GameObject& copy) {
        heard.emplace_back(&original, &copy);
        // Written into the journal that the probes' hooks also use, so its place there shows
        // whether the listener was called before the first awake.
        journal.push_back("heard " + copy.name());
    });
    GameObject& copy = rt.instantiate(prefab.gameObject(), Vec3(0.0f), identityRotation());
    ASSERT_EQ(heard.size(), 1u); // the root only, not its children
    EXPECT_EQ(heard[0].first, &prefab.gameObject());
    EXPECT_EQ(heard[0].second, &copy);
    // front() needs an entry, so an empty journal has to stop the test here.
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "heard Prefab (copy)");
}

TEST_F(InstantiateTest, FindsOnlyActiveLiveObjectsByTypeAndTag) {
    GameObject& hidden = probe("Hidden").gameObject();
    hidden.setTag("Player");
    hidden.setActive(false);
    GameObject& parent = rt.createObject("Parent");
    // The nested probe's own flag stays on; its parent's flag alone must hide it from the
    // searches.
    parent.setActive(false);
    probe("Nested", &parent).gameObject().setTag("Player");
    Probe& car = probe("Car");
    car.gameObject().setTag("Player");
    Probe& kept = probe("Kept");
    kept.gameObject().setTag("barrier");
    // Being kept across scenes must not take an object out of the searches.
    rt.keepAcrossScenes(kept.gameObject());

    EXPECT_EQ(rt.findObjectOfType<Probe>(), &car);
    EXPECT_EQ(rt.findObjectsOfType<Probe>(), (std::vector<Probe*>{&car, &kept}));
    EXPECT_EQ(rt.findWithTag("Player"), &car.gameObject());
    EXPECT_EQ(rt.findWithTag("barrier"), &kept.gameObject());
    // A tag that no object carries gives null, not an error.
    EXPECT_EQ(rt.findWithTag("Finish"), nullptr);
    // The four are Hidden, Nested, Car and Kept.
    EXPECT_EQ(rt.findAllOfType("Probe").size(), 4u); // the tools' search sees inactive ones too

    rt.destroy(car.gameObject()); // marked objects are no longer found, even in the same frame
    // With the car marked, the search moves on to the next active probe.
    EXPECT_EQ(rt.findObjectOfType<Probe>(), &kept);
    EXPECT_EQ(rt.findWithTag("Player"), nullptr);
}

} // namespace
} // namespace engine::test
