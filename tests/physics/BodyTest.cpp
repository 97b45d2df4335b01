/*
 * Puts bodies into a PhysicsWorld, steps it and reads poses, velocities, flags and ray hits back
 * through its public calls. Every test builds a world of its own, so nothing carries over from one
 * to the next. Places where a body settles are compared within a tolerance, while a body that must
 * not move is compared exactly, so that even a tiny drift fails.
 */
#include <gtest/gtest.h>

#include "WorldHelpers.h"

namespace physics {
namespace {

using namespace physics::testing;

struct RestCase {
    const char* name;
    std::vector<Box> boxes;
    // Equals the depth of the lowest face below the origin, as the ground is at height 0.
    float restingY; // the body's origin once it lies on the ground
};

class FallingBody : public ::testing::TestWithParam<RestCase> {};

TEST_P(FallingBody, LandsOnThePlaneAndRests) {
    PhysicsWorld world;
    addGround(world);
    BodyDef def = boxAt({0, 4, 0});
    // Replaces whatever boxes the helper set; an empty list stands for the default unit cube,
    // which rests at 0.5.
    def.boxes = GetParam().boxes;
    const BodyId body = world.create(def);

    // Under 9.81 m/s² a drop of 3.5 m takes about 0.84 s, which leaves some 3 s to settle.
    for (int i = 0; i < seconds(4); ++i) world.step(kStep);

    EXPECT_NEAR(world.pose(body).position.y, GetParam().restingY, 0.03f);
    EXPECT_NEAR(world.pose(body).position.x, 0.0f, 0.1f); // landing flat, it barely slides
    EXPECT_LT(glm::length(world.linearVelocity(body)), 0.01f);
}

// A Box is given by half extents and then its centre. The compound's lower box reaches down to
// -0.3 - 0.25 = -0.55, so its origin rests at 0.55.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FallingBody,
    ::testing::Values(
        RestCase{"UnitCube", {}, 0.5f}, RestCase{"FlatBox", {Box{{1.0f, 0.2f, 1.0f}, {0, 0, 0}}}, 0.2f},
        // Two boxes below the origin: a compound, resting on the lower one.
        RestCase{"Compound", {Box{{1.0f, 0.25f, 1.0f}, {0, -0.3f, 0}}, Box{{0.5f, 0.25f, 0.5f}, {0, 0.2f, 0}}}, 0.55f}),
    [](const auto& param) { return std::string(param.param.name); });

struct GroundCase {
    const char* name;
    glm::vec3 at;   // where the box is dropped, half a metre above the ground
    glm::quat tilt; // of the ground
};

class EndlessGround : public ::testing::TestWithParam<GroundCase> {};

TEST_P(EndlessGround, CarriesABoxAnywhereAndAtAnyTilt) {
    const GroundCase& c = GetParam();
    PhysicsWorld world;
    BodyDef ground;
    ground.infinitePlane = true;
    ground.rotation = c.tilt;
    ground.position = {0, -2, 0};
    world.create(ground);
    const glm::vec3 normal = c.tilt * glm::vec3(0, 1, 0);
    // Taking away the part of `at` along the normal leaves a point in the plane. In the tilted
    // case (3, 0, 5) becomes about (2.88, 0.58, 5), and the ground's offset lowers it by 2.
    const glm::vec3 surface = ground.position + (c.at - glm::dot(c.at, normal) * normal);
    // The centre starts 1 m out along the normal, so the lower face has half a metre to fall.
    // Sharing the ground's tilt makes the box land flat, which the expected distance of 0.5
    // depends on.
    BodyDef box = boxAt(surface + 1.0f * normal);
    box.rotation = c.tilt;
    const BodyId id = world.create(box);

    for (int i = 0; i < seconds(6); ++i) world.step(kStep);
    // Lying on the surface: Bullet multiplies frictions (0.5 x 0.5), so 11 degrees holds it.
    EXPECT_NEAR(glm::dot(world.pose(id).position - ground.position, normal), 0.5f, 0.03f);
    EXPECT_LT(glm::length(world.linearVelocity(id)), 0.05f);
}

// The far case would miss any ground that has an edge. The tilt of 0.2 rad has a slope of about
// 0.203, under the combined friction of 0.25, so the box can come to rest.
INSTANTIATE_TEST_SUITE_P(Places, EndlessGround,
                         ::testing::Values(GroundCase{"Origin", {0, 0, 0}, glm::quat(1, 0, 0, 0)},
                                           GroundCase{"FarAway", {20000, 0, -20000}, glm::quat(1, 0, 0, 0)},
                                           GroundCase{"Tilted", {3, 0, 5}, glm::angleAxis(0.2f, glm::vec3(0, 0, 1))}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Kinematic, FreezeHoldsThePoseUnderGravityAndContactsThenReleaseFalls) {
    PhysicsWorld world;
    addGround(world);
    const BodyId body = world.create(boxAt({0, 6, 0}));
    for (int i = 0; i < 10; ++i) world.step(kStep);
    ASSERT_LT(world.linearVelocity(body).y, -1.0f); // falling when frozen

    world.setKinematic(body, true);
    EXPECT_TRUE(world.kinematic(body));
    // Read before any step: the freeze itself must clear the speed of the fall.
    EXPECT_EQ(world.linearVelocity(body), glm::vec3(0.0f));
    const Pose frozen = world.pose(body);
    // Something heavy lands on it while it is frozen.
    BodyDef heavy = boxAt(frozen.position + glm::vec3(0.3f, 2.0f, 0));
    // It starts with a gap of 1 m and 0.3 m off centre, so its blow would both push and tip a body
    // that was free to move.
    heavy.mass = 500.0f;
    world.create(heavy);
    for (int i = 0; i < 120; ++i) world.step(kStep);

    EXPECT_EQ(world.pose(body).position, frozen.position);
    EXPECT_EQ(world.pose(body).rotation, frozen.rotation);
    EXPECT_EQ(world.linearVelocity(body), glm::vec3(0.0f));

    world.setKinematic(body, false);
    EXPECT_FALSE(world.kinematic(body));
    for (int i = 0; i < seconds(3); ++i) world.step(kStep);
    // Lying flat on top of the other box its centre would be near 1.5, so a height under 1 shows
    // that it got down to the ground.
    EXPECT_LT(world.pose(body).position.y, 1.0f); // fell to the ground
}

TEST(Kinematic, BodyCreatedKinematicStaysUntilReleasedAndStaticIgnoresTheFlag) {
    PhysicsWorld world;
    addGround(world);
    const BodyId held = world.create(boxAt({0, 3, 0}, Motion::Kinematic));
    const BodyId wall = world.create(boxAt({5, 3, 0}, Motion::Static));
    // The call on a static body must change nothing: the flag stays false and the wall still hangs
    // at height 3 at the end.
    world.setKinematic(wall, true);
    EXPECT_FALSE(world.kinematic(wall));

    for (int i = 0; i < 60; ++i) world.step(kStep);
    EXPECT_EQ(world.pose(held).position, glm::vec3(0, 3, 0));

    // Nothing pushes the body, so the release alone has to set it falling after a second or so of
    // standing still.
    world.setKinematic(held, false);
    for (int i = 0; i < seconds(2); ++i) world.step(kStep);
    EXPECT_NEAR(world.pose(held).position.y, 0.5f, 0.03f);
    EXPECT_EQ(world.pose(wall).position, glm::vec3(5, 3, 0));
}

TEST(Kinematic, FreezeRotationKeepsABodyUpright) {
    PhysicsWorld world;
    addGround(world);
    BodyDef def = boxAt({0, 0.5f, 0});
    def.freezeRotation = true;
    const BodyId body = world.create(def);
    // A spin about x and z would tip the box over, and the upward speed lifts it clear of the
    // ground, so a flat contact cannot be what keeps it upright.
    world.setAngularVelocity(body, {3, 0, 3});
    world.setLinearVelocity(body, {0, 4, 0});
    for (int i = 0; i < seconds(2); ++i) world.step(kStep);
    EXPECT_EQ(world.pose(body).rotation, glm::quat(1, 0, 0, 0));
}

// Freezing stops a spin; letting go of the freeze (or asking for no freeze
// again) leaves the body's spin as it is.
TEST(Kinematic, OnlyFreezingStopsASpin) {
    PhysicsWorld world;
    const BodyId body = world.create(boxAt({0, 5, 0}));
    world.setAngularVelocity(body, {0, 2, 0});
    // The body was not frozen before, so this call has to leave the spin alone. With no step in
    // between, neither damping nor contact can blur the exact comparisons.
    world.setFreezeRotation(body, false);
    EXPECT_EQ(world.angularVelocity(body), glm::vec3(0, 2, 0));
    world.setFreezeRotation(body, true);
    EXPECT_EQ(world.angularVelocity(body), glm::vec3(0));
}

TEST(Enabled, DisabledBodyLeavesTheWorldAndStandsStillUntilItRejoins) {
    PhysicsWorld world;
    addGround(world);
    const BodyId body = world.create(boxAt({0, 5, 0}));
    // The ground counts as one object and the box as the other.
    ASSERT_EQ(world.objectsInWorld(), 2u);

    world.setEnabled(body, false);
    EXPECT_FALSE(world.enabled(body));
    EXPECT_EQ(world.objectsInWorld(), 1u);
    for (int i = 0; i < 30; ++i) world.step(kStep);
    EXPECT_EQ(world.pose(body).position, glm::vec3(0, 5, 0));

    // Rejoining must also get the body moving again, since it is given no speed here.
    world.setEnabled(body, true);
    EXPECT_EQ(world.objectsInWorld(), 2u);
    for (int i = 0; i < seconds(3); ++i) world.step(kStep);
    EXPECT_NEAR(world.pose(body).position.y, 0.5f, 0.03f);

    // A body created disabled gets a usable id but does not enter the count. It stands 3 m to the
    // side so that it lands on the ground and not on the first box.
    BodyDef later = boxAt({3, 5, 0});
    later.enabled = false;
    const BodyId waiting = world.create(later);
    EXPECT_FALSE(world.enabled(waiting));
    EXPECT_EQ(world.objectsInWorld(), 2u);
    world.setEnabled(waiting, true);
    for (int i = 0; i < seconds(3); ++i) world.step(kStep);
    EXPECT_NEAR(world.pose(waiting).position.y, 0.5f, 0.03f);
}

TEST(Pose, TeleportingAStaticBodyMovesItsCollider) {
    PhysicsWorld world({.gravityY = 0.0f});
    const BodyId wall = world.create(boxAt({0, 0, 10}, Motion::Static, 7));
    world.setPose(wall, {0, 0, 3}, glm::quat(1, 0, 0, 0));
    // The step does not refresh static bounds; the teleport must have. The ray crosses only
    // the new place, so stale bounds would keep it from ever reaching the box.
    world.step(kStep);
    // Runs along x at z = 3 and meets the face at x = -0.5. The 7 given at creation comes back as
    // the hit's user value.
    const auto hit = world.raycast({-5, 0, 3}, {5, 0, 3});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->user, 7u);
    EXPECT_NEAR(hit->point.x, -0.5f, 1e-3f);
    // The place the wall has left must be empty, or the old bounds would still be answering.
    EXPECT_FALSE(world.raycast({-5, 0, 10}, {5, 0, 10}));
}

TEST(Raycast, FindsTheFirstSolidBodyPassingTriggersAndTheIgnoredOne) {
    PhysicsWorld world({.gravityY = 0.0f});
    // The trigger stands nearest to the ray's start, so a ray that stopped at triggers would
    // report user 1.
    BodyDef zone = boxAt({0, 0, 2}, Motion::Static, 1);
    zone.trigger = true;
    world.create(zone);
    const BodyId near = world.create(boxAt({0, 0, 4}, Motion::Static, 2));
    world.create(boxAt({0, 0, 6}, Motion::Static, 3));

    const auto first = world.raycast({0, 0, 0}, {0, 0, 10});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->body, near);
    EXPECT_EQ(first->user, 2u);
    EXPECT_NEAR(first->point.z, 3.5f, 1e-3f);
    EXPECT_NEAR(first->normal.z, -1.0f, 1e-3f);
    // The near box's face is at 4 - 0.5 = 3.5 on a ray of length 10, hence 0.35. The normal points
    // back towards the start.
    EXPECT_NEAR(first->fraction, 0.35f, 1e-3f);

    // Passing an id makes the ray go through that body, so the box at z = 6 answers.
    const auto past = world.raycast({0, 0, 0}, {0, 0, 10}, near);
    ASSERT_TRUE(past);
    EXPECT_EQ(past->user, 3u);
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, -10}));
}

TEST(Ids, StaleAndDefaultIdsAreIgnored) {
    PhysicsWorld world;
    addGround(world);
    const BodyId old = world.create(boxAt({0, 5, 0}, Motion::Dynamic, 10));
    world.destroy(old);
    world.destroy(old); // twice is harmless
    EXPECT_FALSE(world.contains(old));
    // The freed slot is reused; the old id must not reach the new body.
    const BodyId fresh = world.create(boxAt({0, 5, 0}, Motion::Dynamic, 11));
    // Equal indices with unequal ids: the index alone does not tell who owns a slot, and the id's
    // other part has to differ on reuse.
    ASSERT_EQ(fresh.index, old.index);
    ASSERT_NE(fresh, old);

    // Three ways to be invalid: an id whose body is gone but whose slot is taken again, a default
    // id, and an index beyond the slots in use. Setters must do nothing, and getters answer false,
    // 0 or the origin.
    for (const BodyId id : {old, BodyId{}, BodyId{999, 1}}) {
        world.setPose(id, {9, 9, 9}, glm::quat(1, 0, 0, 0));
        world.setKinematic(id, true);
        world.setEnabled(id, false);
        world.setLinearVelocity(id, {1, 1, 1});
        world.destroy(id);
        EXPECT_FALSE(world.contains(id));
        EXPECT_FALSE(world.kinematic(id));
        EXPECT_EQ(world.user(id), 0u);
        EXPECT_EQ(world.pose(id).position, glm::vec3(0.0f));
        EXPECT_FALSE(world.createVehicle(id).valid());
    }
    // A setter that went by the index alone would show here, as the new body would be at (9, 9,
    // 9), kinematic, disabled or destroyed.
    EXPECT_EQ(world.user(fresh), 11u);
    EXPECT_EQ(world.pose(fresh).position, glm::vec3(0, 5, 0));
    EXPECT_TRUE(world.enabled(fresh));
    EXPECT_FALSE(world.kinematic(fresh));
}

} // namespace
} // namespace physics
