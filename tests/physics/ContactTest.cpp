/*
 * Checks that newContacts reports a pair of bodies once when they begin to touch and stays quiet
 * until they have parted or one of them has left the world and come back. Each test builds its own
 * world, steps it and reads the events after each step, either directly or through stepAndCount,
 * which counts those that involve a given user tag. Zones are triggers and let bodies through;
 * other bodies collide, and both kinds are held to the same rule. Many tests turn gravity off so
 * that bodies move only as they are told to.
 */
#include <gtest/gtest.h>

#include "WorldHelpers.h"

namespace physics {
namespace {

using namespace physics::testing;

// Tags stored as each body's user value, by which the events are told apart. One test relies on
// kZone being less than kMover.
constexpr std::uint64_t kGround = 1, kZone = 2, kMover = 3, kWall = 4;

// The zone reaches 1 m from its centre along each axis, so a unit cube overlaps it while their
// centres are less than 1.5 m apart on every axis.
BodyId addZone(PhysicsWorld& world, glm::vec3 at, Motion motion = Motion::Static) {
    BodyDef zone = boxAt(at, motion, kZone);
    zone.boxes = {Box{{1.0f, 1.0f, 1.0f}}};
    zone.trigger = true;
    return world.create(zone);
}

TEST(TriggerContact, EnterFiresOnceStaysQuietInsideAndFiresAgainOnReentry) {
    PhysicsWorld world({.gravityY = 0.0f});
    addZone(world, {0, 0, 0});
    const BodyId mover = world.create(boxAt({0, 0, -5}, Motion::Dynamic, kMover));
    world.setLinearVelocity(mover, {0, 0, 4});

    std::vector<ContactEvent> events;
    int firstStep = -1;
    // At 4 m/s the mover covers about 10 m, from z = -5 to about 5, well past the far edge of the
    // overlap at 1.5.
    for (int i = 0; i < seconds(2.5f); ++i) { // through the zone and out the far side
        world.step(kStep);
        for (const ContactEvent& e : world.newContacts()) {
            events.push_back(e);
            if (firstStep < 0) firstStep = i;
        }
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].trigger);
    // Either body may come first in the pair, so the tags are sorted before they are compared.
    EXPECT_EQ(std::min(events[0].userA, events[0].userB), kZone);
    EXPECT_EQ(std::max(events[0].userA, events[0].userB), kMover);
    EXPECT_TRUE(events[0].bodyA == mover || events[0].bodyB == mover);
    // It entered when the faces met: z = -1.5 after 3.5 m at 4 m/s.
    EXPECT_NEAR((firstStep + 1) * kStep, 3.5f / 4.0f, 2 * kStep);
    ASSERT_GT(world.pose(mover).position.z, 2.0f); // passed through, nothing pushed it

    // One second back at 4 m/s leads from about z = 5 to about 1, into the zone but not out again,
    // so exactly one entry is due.
    world.setLinearVelocity(mover, {0, 0, -4});
    EXPECT_EQ(stepAndCount(world, seconds(1), kMover), 1);
}

// Teleports in and out of a zone, for every kind of body that can enter one.
class TriggerByMotion : public ::testing::TestWithParam<Motion> {};

TEST_P(TriggerByMotion, ReportsEachEntryAndNothingInBetween) {
    PhysicsWorld world({.gravityY = 0.0f});
    addZone(world, {0, 0, 0});
    const BodyId mover = world.create(boxAt({0, 0, -5}, GetParam(), kMover));
    const auto moveTo = [&](float z) { world.setPose(mover, {0, 0, z}, glm::quat(1, 0, 0, 0)); };

    EXPECT_EQ(stepAndCount(world, 5, kMover), 0);
    // A teleport to inside the zone must be reported by the very next step, with no travel across
    // the edge.
    moveTo(0.5f);
    EXPECT_EQ(stepAndCount(world, 1, kMover), 1);
    EXPECT_EQ(stepAndCount(world, 20, kMover), 0);
    moveTo(-0.5f); // still inside
    EXPECT_EQ(stepAndCount(world, 5, kMover), 0);
    // Leaving gives no event of its own, but it must be noticed, or the return below would go
    // unreported.
    moveTo(-5.0f);
    EXPECT_EQ(stepAndCount(world, 5, kMover), 0);
    moveTo(0.0f);
    EXPECT_EQ(stepAndCount(world, 5, kMover), 1);
}

INSTANTIATE_TEST_SUITE_P(Motions, TriggerByMotion, ::testing::Values(Motion::Dynamic, Motion::Kinematic));

// A moving body pressed against a wall: Bullet keeps up to four points per manifold and, for a
// compound, one manifold per child, all refreshed on every step.
class WallHit : public ::testing::TestWithParam<std::vector<Box>> {};

TEST_P(WallHit, FiresOneCollisionEnterWhilePressedAgainstIt) {
    PhysicsWorld world;
    addGround(world, kGround);
    BodyDef wall = boxAt({0, 2, 6}, Motion::Static, kWall);
    // The wall's near face is at z = 6 - 0.25 = 5.75, so a mover with a half depth of 0.5 stops
    // near 5.25.
    wall.boxes = {Box{{5.0f, 2.0f, 0.25f}}};
    world.create(wall);
    BodyDef mover = boxAt({0, 0.6f, 0}, Motion::Dynamic, kMover);
    mover.boxes = GetParam();
    // Without this the push could tip the body, and its contact with the wall might break and form
    // again.
    mover.freezeRotation = true;
    const BodyId body = world.create(mover);

    std::vector<ContactEvent> wallEvents;
    for (int i = 0; i < seconds(3); ++i) {
        // The wall takes away the forward speed, so it is set again before every step. The
        // vertical speed is kept so that gravity still acts.
        world.setLinearVelocity(body, {0, world.linearVelocity(body).y, 6}); // keeps pushing
        world.step(kStep);
        for (const ContactEvent& e : world.newContacts())
            if (e.userA == kWall || e.userB == kWall) wallEvents.push_back(e);
    }
    ASSERT_EQ(wallEvents.size(), 1u);
    EXPECT_FALSE(wallEvents[0].trigger);
    EXPECT_LT(world.pose(body).position.z, 6.0f); // held by the wall
}

// The second shape has two boxes side by side, from x = -0.9 to -0.1 and from 0.1 to 0.9, which
// reach the wall together. Their contacts must still make one event for the pair of bodies.
INSTANTIATE_TEST_SUITE_P(Shapes, WallHit,
                         ::testing::Values(std::vector<Box>{Box{{0.5f, 0.5f, 0.5f}}},
                                           std::vector<Box>{Box{{0.4f, 0.5f, 0.5f}, {-0.5f, 0, 0}},
                                                            Box{{0.4f, 0.5f, 0.5f}, {0.5f, 0, 0}}}));

TEST(Collision, RestingContactFiresOnceAndAgainAfterItWasLifted) {
    PhysicsWorld world;
    addGround(world, kGround);
    const BodyId box = world.create(boxAt({0, 3, 0}, Motion::Dynamic, kMover));

    EXPECT_EQ(stepAndCount(world, seconds(5), kGround), 1);
    // Lifting the box off the ground ends the contact, so the second landing is a new one.
    world.setPose(box, {0, 3, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(stepAndCount(world, seconds(2), kGround), 1);
}

TEST(Collision, StackedBoxesReportEachContactOnce) {
    // Resting contacts jitter around zero distance as the solver settles a stack; that must not
    // read as parting and touching again.
    PhysicsWorld world;
    addGround(world, kGround);
    // Each box starts exactly on top of the one before, shifted 0.05 m sideways, so the stack is
    // touching from the outset.
    for (int i = 0; i < 5; ++i) world.create(boxAt({0.05f * static_cast<float>(i), 0.5f + static_cast<float>(i), 0}));
    int events = 0;
    for (int i = 0; i < seconds(20); ++i) {
        world.step(kStep);
        events += static_cast<int>(world.newContacts().size());
    }
    // One contact between the ground and the lowest box and four between neighbours. The sum runs
    // over 20 s, so a single repeated report would break it.
    EXPECT_EQ(events, 5);
}

TEST(Collision, FreezingAndReleasingInsideAZoneIsNoNewEntry) {
    PhysicsWorld world({.gravityY = 0.0f});
    addZone(world, {0, 0, 0});
    const BodyId car = world.create(boxAt({0, 0, 0.5f}, Motion::Dynamic, kMover));
    ASSERT_EQ(stepAndCount(world, 1, kMover), 1);

    // The overlap lasts through both switches, so changing the kind of motion must not count as
    // leaving.
    world.setKinematic(car, true);
    EXPECT_EQ(stepAndCount(world, 60, kMover), 0);
    world.setKinematic(car, false);
    EXPECT_EQ(stepAndCount(world, 60, kMover), 0);
}

TEST(Collision, DisabledBodyNeitherCollidesNorReportsAndRejoiningInsideReportsAgain) {
    PhysicsWorld world({.gravityY = 0.0f});
    const BodyId zone = addZone(world, {0, 0, 0});
    const BodyId wall = world.create(boxAt({0, 0, 5}, Motion::Static, kWall));
    const BodyId mover = world.create(boxAt({0, 0, 0}, Motion::Dynamic, kMover));
    ASSERT_EQ(stepAndCount(world, 1, kMover), 1);

    world.setEnabled(zone, false);
    world.setEnabled(wall, false);
    // Two seconds at 5 m/s carry the mover about 10 m, through the zone and the place where the
    // wall stood, from z = 4.5 to 5.5.
    world.setLinearVelocity(mover, {0, 0, 5});
    EXPECT_EQ(stepAndCount(world, seconds(2), kMover), 0);
    EXPECT_GT(world.pose(mover).position.z, 8.0f); // went through where the wall was

    world.setPose(mover, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    // The speed is cleared as well, so that the mover stays inside the zone while it is enabled
    // again.
    world.setLinearVelocity(mover, {0, 0, 0});
    world.setEnabled(zone, true);
    EXPECT_EQ(stepAndCount(world, 3, kMover), 1);

    // Off and on again between two steps (an object deactivated and reactivated in one frame)
    // is a new entry too.
    world.setEnabled(mover, false);
    world.setEnabled(mover, true);
    EXPECT_EQ(stepAndCount(world, 3, kMover), 1);
}

TEST(Collision, DestroyedBodyDropsOutAndANewOneInItsSlotEntersAfresh) {
    PhysicsWorld world({.gravityY = 0.0f});
    addZone(world, {0, 0, 0});
    const BodyId first = world.create(boxAt({0, 0, 0}, Motion::Dynamic, kMover));
    ASSERT_EQ(stepAndCount(world, 1, kMover), 1);

    world.destroy(first);
    // Counted by the zone's tag, since the zone is the only body left and any event now would have
    // to name it.
    EXPECT_EQ(stepAndCount(world, 3, kZone), 0);
    const BodyId second = world.create(boxAt({0, 0, 0}, Motion::Dynamic, kMover));
    ASSERT_EQ(second.index, first.index);
    EXPECT_EQ(stepAndCount(world, 1, kMover), 1);

    // Replaced between two steps, in the same slot and place: still a new body entering.
    world.destroy(second);
    // No step runs between the two calls, so the world never sees the slot empty. Pairs remembered
    // by slot index alone would take this body for the old one and report nothing.
    const BodyId third = world.create(boxAt({0, 0, 0}, Motion::Dynamic, kMover));
    ASSERT_EQ(third.index, first.index);
    EXPECT_EQ(stepAndCount(world, 1, kMover), 1);
}

struct QuietCase {
    const char* name;
    Motion a, b;
    bool aTrigger, bTrigger;
};

class QuietPairs : public ::testing::TestWithParam<QuietCase> {};

TEST_P(QuietPairs, OverlapWithoutEvents) {
    const QuietCase& c = GetParam();
    PhysicsWorld world({.gravityY = 0.0f});
    BodyDef a = boxAt({0, 0, 0}, c.a, kZone);
    a.trigger = c.aTrigger;
    // Centres 0.5 m apart make the unit cubes overlap by half, so the silence comes from the kinds
    // of body and not from a missing contact.
    BodyDef b = boxAt({0, 0.5f, 0}, c.b, kMover);
    b.trigger = c.bTrigger;
    world.create(a);
    world.create(b);
    EXPECT_EQ(stepAndCount(world, 10, kMover), 0);
}

// In the last pair one body is dynamic, so it is quiet only because both are triggers; the first
// two are quiet because neither body can move.
INSTANTIATE_TEST_SUITE_P(Pairs, QuietPairs,
                         ::testing::Values(QuietCase{"StaticTriggerAndStaticBox", Motion::Static, Motion::Static, true,
                                                     false},
                                           QuietCase{"TwoStaticBoxes", Motion::Static, Motion::Static, false, false},
                                           QuietCase{"TwoTriggers", Motion::Static, Motion::Dynamic, true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace physics
