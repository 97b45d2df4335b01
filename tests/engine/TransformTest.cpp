// The rotation convention (Euler degrees: z, then x, then y) and world poses
// through the hierarchy.
#include "World.h"

#include <glm/gtc/epsilon.hpp>

#include <cmath>

namespace engine::test {
namespace {

constexpr float kTolerance = 1e-4f;

bool near(Vec3 a, Vec3 b) { return glm::all(glm::epsilonEqual(a, b, kTolerance)); }
// A quaternion and its negative are the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so this tolerance
// accepts rotations up to about 1.6 degrees apart.
bool sameRotation(Quat a, Quat b) { return std::abs(glm::dot(a, b)) > 1.0f - kTolerance; }

TEST(Euler, TurnsAboutZThenXThenY) {
    struct Case {
        Vec3 euler;
        Vec3 axis;
        Vec3 turned;
    };
    // Each pair of angles tells its order apart from the reverse order.
    const Case cases[] = {
        {{0, 90, 0}, kForward, kRight},     // yaw 90 looks along +x
        {{90, 0, 0}, kForward, {0, -1, 0}}, // pitch 90 looks down
        {{0, 0, 90}, kRight, kUp},          // roll 90 lifts the right side
        {{0, 90, 90}, kRight, kUp},         // z before y
        {{90, 0, 90}, kRight, kForward},    // z before x
        {{90, 90, 0}, kUp, kRight},         // x before y
        {{0, -90, 0}, kForward, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        // For {0, 90, 90} the roll first lifts right to up, and the yaw leaves up where it is.
        // With the yaw first, right would go to -z and stay there under the roll.
        EXPECT_TRUE(near(eulerDegrees(c.euler) * c.axis, c.turned));
    }
}

TEST(Euler, ReadsBackTheAnglesItWasBuiltFrom) {
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 200, 100}, {80, 270, 5}, {275, 45, 359}, {0, 180, 0}};
    for (const Vec3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
        const Vec3 back = toEulerDegrees(eulerDegrees(e));
        EXPECT_TRUE(near(back, e) || near(back, e - Vec3(0, 0, 360)) || near(back, e - Vec3(0, 360, 0)))
            << back.x << " " << back.y << " " << back.z;
    }
    // Outside the pitch range, and at the poles, the angles differ but the rotation holds.
    for (const Vec3& e : {Vec3{100, 30, 40}, Vec3{90, 30, 0}, Vec3{270, 10, 20}}) {
        SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
        const Vec3 back = toEulerDegrees(eulerDegrees(e));
        // At pitch 90 yaw and roll turn about the same line, so {90, 30, 0} and {90, 40, 10} are
        // one rotation. Likewise {100, 30, 40} equals {80, 210, 220}. The rotations are compared
        // here because the angles have no single answer.
        EXPECT_TRUE(sameRotation(eulerDegrees(back), eulerDegrees(e)));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, ChildWorldPoseFollowsItsParent) {
    GameObject& parent = rt.createObject("Parent");
    GameObject& child = rt.createObject("Child", &parent);
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    child.transform().setLocalPosition({0, 0, 2});
    child.transform().setLocalRotation(eulerDegrees(0, 90, 0));
    // The parent's yaw of 90 points its forward along +x, so the child's offset of 2 along z lands
    // at 10 + 2 = 12. The two yaws add up to 180, which makes the child face -z.
    EXPECT_TRUE(near(child.transform().position(), {12, 0, 0}));
    EXPECT_TRUE(near(child.transform().forward(), {0, 0, -1}));
    EXPECT_TRUE(near(child.transform().eulerAngles(), {0, 180, 0}));

    child.transform().setPosition({10, 5, 0});
    // The world offset from the parent is (0, 5, 0). It lies along the parent's yaw axis, so the
    // yaw does not change it.
    EXPECT_TRUE(near(child.transform().localPosition(), {0, 5, 0}));
    child.transform().setRotation(identityRotation());
    // To face straight ahead in the world, the child has to undo its parent's yaw of 90.
    EXPECT_TRUE(sameRotation(child.transform().localRotation(), eulerDegrees(0, -90, 0)));

    // Re-parenting keeps the local pose unless asked to keep the world pose.
    GameObject& other = rt.createObject("Other");
    other.transform().setLocalPosition({0, 0, 100});
    child.setParent(&other, true);
    // Keeping this world position under a parent at z = 100 makes the local one (10, 5, -100). The
    // next setParent() carries that local value over unchanged, and the child moves in the world.
    EXPECT_TRUE(near(child.transform().position(), {10, 5, 0}));
    child.setParent(&parent);
    EXPECT_TRUE(near(child.transform().localPosition(), {10, 5, -100}));
    EXPECT_EQ(other.children().size(), 0u);
}

TEST_F(TransformTest, ScaleOfEveryAncestorScalesTheOffsets) {
    GameObject& root = rt.createObject("Root");
    GameObject& middle = rt.createObject("Middle", &root);
    GameObject& leaf = rt.createObject("Leaf", &middle);
    root.transform().setLocalScale(Vec3(2.0f));
    middle.transform().setLocalPosition({1, 0, 0});
    middle.transform().setLocalScale(Vec3(3.0f));
    leaf.transform().setLocalPosition({1, 0, 0});
    EXPECT_TRUE(near(middle.transform().position(), {2, 0, 0}));
    // An object's own scale does not move it, but those of all its ancestors do: middle is at 2 *
    // 1 = 2, and leaf at 2 + 2 * 3 * 1 = 8.
    EXPECT_TRUE(near(leaf.transform().position(), {8, 0, 0}));

    leaf.transform().setPosition({14, 0, 0});
    // Setting a world position divides by the same scales: (14 - 2) / (2 * 3) = 2.
    EXPECT_TRUE(near(leaf.transform().localPosition(), {2, 0, 0}));
}

TEST_F(TransformTest, TranslateReadsItsAxesFromTheSpace) {
    Transform& t = rt.createObject("Car").transform();
    t.setEulerAngles({0, 90, 0});
    t.translate({0, 0, 1}); // Space::Self: along its own forward
    EXPECT_TRUE(near(t.position(), {1, 0, 0}));
    t.translate({0, 0, 1}, Space::World);
    EXPECT_TRUE(near(t.position(), {1, 0, 1}));

    GameObject& parent = rt.createObject("Parent");
    parent.transform().setEulerAngles({0, 90, 0});
    Transform& child = rt.createObject("Child", &parent).transform();
    child.setLocalRotation(eulerDegrees(0, 90, 0)); // faces -z in the world
    child.translate({0, 0, 2});
    // In Space::Self the parent's rotation counts as well: 90 + 90 turns the child's forward to
    // -z. Without its own yaw the child would end at (2, 0, 0).
    EXPECT_TRUE(near(child.position(), {0, 0, -2}));
}

TEST_F(TransformTest, LookAtTurnsTheForwardAxisToTheTarget) {
    Transform& camera = rt.createObject("Camera").transform();
    camera.setPosition({0, 0, -10});
    // The target is 10 units along +x at the camera's own height, so the turn is a pure yaw of 90
    // and up stays up.
    camera.lookAt({10, 0, -10});
    EXPECT_TRUE(near(camera.forward(), kRight));
    EXPECT_TRUE(near(camera.up(), kUp));
    EXPECT_NEAR(camera.eulerAngles().y, 90.0f, kTolerance);
}

} // namespace
} // namespace engine::test
