// References that read empty once their target is gone: destroyed objects,
// components, a scene's static `instance`, instantiated copies.
#include "World.h"

namespace engine::test {
namespace {

// A manager reached through a static `instance`, claimed on creation.
class Manager : public BehaviourOf<Manager> {
public:
    static constexpr std::string_view kTypeName = "Manager";
    static inline Ref<Manager> instance;
    void awake() override { instance = *this; }
};

class RefTest : public EngineTest {};

TEST_F(RefTest, ObjectAndComponentReadEmptyAfterTheFrameOfTheirDestroy) {
    Probe& a = probe("A");
    Probe& child = probe("Child", &a.gameObject());
    Probe& b = probe("B");
    const Ref<GameObject> object(a.gameObject());
    const Ref<Probe> component(a);
    const Ref<Behaviour> asBase(component);
    const Ref<Probe> childComponent(child);
    frames(1);

    b.on("update", [&](Probe&) {
        rt.destroy(*object);
        // Until the frame ends the object is still there, only marked.
        EXPECT_TRUE(object);
        EXPECT_TRUE(object->destroying());
    });
    b.on("lateUpdate", [&](Probe&) { EXPECT_EQ(component.get(), &a); });
    frames(1);
    for (bool empty : {!object, !component, !asBase, !childComponent}) EXPECT_TRUE(empty);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_TRUE(object.expired());
    EXPECT_FALSE(Ref<GameObject>().expired()); // never set is not the same as gone
}

TEST_F(RefTest, StaticInstanceReadsEmptyOnceItsSceneIsUnloaded) {
    Manager::instance = nullptr;
    build[1] = [&](Runtime& r) { r.createObject("RewardManager").addComponent<Manager>(); };
    rt.boot(1);
    ASSERT_TRUE(Manager::instance);
    frames(2);

    rt.loadScene(2);
    frames(1);
    EXPECT_FALSE(Manager::instance);
    EXPECT_TRUE(Manager::instance.expired());

    rt.loadScene(1); // the scene's new manager claims it again
    frames(1);
    ASSERT_TRUE(Manager::instance);
    EXPECT_EQ(&Manager::instance->gameObject(), rt.findAllNamed("RewardManager").front());
    Manager::instance = nullptr;
}

TEST_F(RefTest, CopyAndTemplateHaveIndependentLives) {
    Probe& car = probe("Car");
    const Ref<GameObject> original(car.gameObject());
    const Ref<Probe> originalProbe(car);

    GameObject& copy = rt.instantiate(car.gameObject(), Vec3(0.0f), identityRotation());
    const Ref<GameObject> copied(copy);
    const Ref<Probe> copiedProbe(copy.getComponent<Probe>());
    rt.destroy(copy);
    frames(1);
    EXPECT_FALSE(copied);
    EXPECT_FALSE(copiedProbe);
    EXPECT_TRUE(original);
    EXPECT_TRUE(originalProbe);

    GameObject& second = rt.instantiate(car.gameObject(), Vec3(0.0f), identityRotation());
    const Ref<Probe> secondProbe(second.getComponent<Probe>());
    rt.destroy(car.gameObject());
    frames(1);
    EXPECT_FALSE(original);
    EXPECT_FALSE(originalProbe);
    ASSERT_TRUE(secondProbe);
    EXPECT_EQ(secondProbe->gameObject().name(), "Car (copy)");
}

// Session data: one of each type, found by the type it was added as or by a
// class it derives from, each runtime's its own.
struct Settings : SessionData {
    int value = 0;
};
struct TunedSettings : Settings {};
struct Other : SessionData {};

TEST_F(RefTest, SessionDataIsFoundByItsTypeOrABaseAndStaysWithItsRuntime) {
    EXPECT_EQ(rt.sessionData<Settings>(), nullptr);
    rt.addSessionData(std::make_unique<Other>());
    TunedSettings& tuned = rt.addSessionData(std::make_unique<TunedSettings>());
    EXPECT_EQ(rt.sessionData<TunedSettings>(), &tuned);
    EXPECT_EQ(rt.sessionData<Settings>(), &tuned); // through its base
    EXPECT_EQ(&rt.sessionDataOrNew<Settings>(), &tuned);
    EXPECT_NE(rt.sessionData<Other>(), nullptr);

    Runtime second(SceneTable{});
    EXPECT_EQ(second.sessionData<TunedSettings>(), nullptr);
    second.sessionDataOrNew<Settings>().value = 2;
    EXPECT_EQ(second.sessionData<Settings>()->value, 2);
    EXPECT_EQ(tuned.value, 0);
}

} // namespace
} // namespace engine::test
