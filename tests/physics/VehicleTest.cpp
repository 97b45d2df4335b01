/*
 * Drives a simulated car through PhysicsWorld's public calls and checks where it ends up, how fast
 * it goes and what it touches. Tests built on the Car fixture start from a car that has already
 * settled on its wheels, then set inputs, step the world and read back poses, wheel states and
 * speed. Contact events pile up in one list from the settling onwards, so a test that inspects
 * them sees its whole run. The grip test builds worlds of its own, because it needs different
 * tyres from the start.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "WorldHelpers.h"

namespace physics {
namespace {

using namespace physics::testing;

// Tags given to the bodies at creation; they come back in a contact event as userA and userB.
constexpr std::uint64_t kGround = 1, kCar = 2;

// The default car: a 1.8 x 1.4 x 4.2 m, 1200 kg chassis with the default four wheels, settled
// on a plane.
class Car : public ::testing::Test {
protected:
    void SetUp() override {
        ground = addGround(world, kGround);
        // The box's underside starts 0.5 m up (1.2 less the half height of 0.7), so the car has to
        // drop before it rests. The last line of SetUp gives it 1.5 s for that.
        BodyDef def = boxAt({0, 1.2f, 0}, Motion::Dynamic, kCar);
        def.mass = 1200.0f;
        def.boxes = {Box{{0.9f, 0.7f, 2.1f}}};
        chassis = world.create(def);
        vehicle = world.createVehicle(chassis);
        ASSERT_TRUE(vehicle.valid());
        drive(0, 0, 0, 1.5f);
    }

    // Sets the inputs once and leaves them set, so they still hold for a test that goes on
    // stepping by itself. Contacts are collected after every single step, not once at the end, so
    // that those of the earlier steps are kept too.
    void drive(float engine, float brake, float steer, float time) {
        world.setVehicleInput(vehicle, engine, brake, steer);
        for (int i = 0; i < seconds(time); ++i) {
            world.step(kStep);
            for (const ContactEvent& e : world.newContacts()) contacts.push_back(e);
        }
    }

    glm::vec3 position() const { return world.pose(chassis).position; }
    glm::vec3 forward() const { return world.pose(chassis).rotation * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return world.pose(chassis).rotation * glm::vec3(0, 1, 0); }

    PhysicsWorld world;
    BodyId ground, chassis;
    VehicleId vehicle;
    std::vector<ContactEvent> contacts;
};

TEST_F(Car, SettlesOnItsFourWheelsWithTheBodyClearOfTheGround) {
    ASSERT_EQ(world.wheelCount(vehicle), 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(world.wheel(vehicle, i).inContact) << i;
    // SetUp has already run the settling time, so another two seconds may move the body by no more
    // than 5 mm.
    const float settled = position().y;
    drive(0, 0, 0, 2.0f);
    EXPECT_NEAR(position().y, settled, 0.005f);
    EXPECT_NEAR(world.vehicleSpeed(vehicle), 0.0f, 0.01f);
    EXPECT_GT(position().y - 0.7f, 0.1f); // ground clearance under the box
    EXPECT_TRUE(contacts.empty());        // only the wheel rays touch the ground
}

TEST(FourWheels, SitUnderTheBoxCornersAndSteerAtTheFront) {
    const auto wheels = fourWheels({-0.9f, -0.7f, -2.1f}, {0.9f, 0.7f, 2.1f});
    ASSERT_EQ(wheels.size(), 4u);
    // The order is front left, front right, rear left, rear right. Each wheel sits 0.15 m in from
    // the side (0.9 - 0.75) and 0.7 m in from the end (2.1 - 1.4).
    const glm::vec3 expected[4] = {
        {-0.75f, -0.35f, 1.4f}, {0.75f, -0.35f, 1.4f}, {-0.75f, -0.35f, -1.4f}, {0.75f, -0.35f, -1.4f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(glm::length(wheels[i].connection - expected[i]), 0.0f, 1e-5f) << i;
        EXPECT_EQ(wheels[i].steered, i < 2) << i;
        EXPECT_TRUE(wheels[i].driven) << i;
    }
}

TEST_F(Car, WheelsSitUnderTheChassisInTheirDocumentedOrder) {
    const glm::vec3 c = position();
    const WheelPose frontLeft = world.wheel(vehicle, 0);
    const WheelPose rearRight = world.wheel(vehicle, 3);
    // fourWheels() around the chassis body's own box.
    EXPECT_NEAR(frontLeft.position.x - c.x, -0.75f, 0.005f);
    EXPECT_NEAR(frontLeft.position.z - c.z, 1.4f, 0.005f);
    EXPECT_NEAR(rearRight.position.x - c.x, 0.75f, 0.005f);
    EXPECT_NEAR(rearRight.position.z - c.z, -1.4f, 0.005f);
    EXPECT_NEAR(frontLeft.position.y, 0.35f, 0.02f); // wheel centre one radius up

    // A single step is enough for the steering to show. An angle of 0.4 rad gives a heading with x
    // = sin 0.4, about 0.39, which clears the 0.3 asked for below.
    drive(0, 0, 0.4f, kStep);
    const glm::vec3 frontHeading = world.wheel(vehicle, 0).rotation * glm::vec3(0, 0, 1);
    const glm::vec3 rearHeading = world.wheel(vehicle, 3).rotation * glm::vec3(0, 0, 1);
    EXPECT_GT(frontHeading.x, 0.3f); // front wheels point right
    EXPECT_NEAR(rearHeading.x, 0.0f, 0.02f);
    EXPECT_EQ(world.wheel(vehicle, 4).position, glm::vec3(0.0f)); // out of range
}

TEST_F(Car, WheelsRollForwardWithTheDistanceDriven) {
    const float startZ = position().z;
    world.setVehicleInput(vehicle, 3000, 0, 0);
    while (position().z - startZ < 0.8f) world.step(kStep); // less than half a turn
    const float travelled = position().z - startZ;
    for (const int i : {0, 3}) {
        // The top of the wheel has turned forward by distance / radius.
        const glm::vec3 top = world.wheel(vehicle, i).rotation * glm::vec3(0, 1, 0);
        // atan2 only tells angles within half a turn apart. At 0.8 m the wheel has turned 0.8 /
        // 0.35 = 2.29 rad, still below 3.14, so the result can be compared directly; a longer
        // drive would wrap to a negative angle.
        EXPECT_NEAR(std::atan2(top.z, top.y), travelled / 0.35f, 0.15f) << i;
    }
}

struct DriveCase {
    const char* name;
    float engine;
    float steer;
    float time;
    float sideways; // expected sign of the x the car reaches, 0 for straight
    float along;    // expected sign of z
};

// Takes its set-up from Car, so each case drives a freshly settled car in a world of its own.
class Driving : public Car, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(Driving, GoesWhereTheInputsPoint) {
    const DriveCase& c = GetParam();
    drive(c.engine, 0, c.steer, c.time);
    const glm::vec3 p = position();
    // Multiplying by the expected sign lets one bound serve both directions: in reverse, z = -20
    // times -1 is 20.
    EXPECT_GT(p.z * c.along, 3.0f);
    if (c.sideways == 0) {
        EXPECT_NEAR(p.x, 0.0f, 0.05f);
        EXPECT_GT(glm::abs(forward().z), 0.999f);
    } else {
        EXPECT_GT(p.x * c.sideways, 0.8f);
        // A car that reverses to one side has its nose pointing to the other, which is why the
        // sign of along comes in as well.
        EXPECT_GT(forward().x * c.sideways * c.along, 0.2f); // the body turned, not slid
    }
    EXPECT_GT(up().y, 0.98f); // no roll-over
    EXPECT_GT(world.vehicleSpeed(vehicle) * c.along, 2.0f);
}

// At 6000 N on 1200 kg the car gains up to 5 m/s each second, so 1.5 s covers about 5.6 m. The
// wheels are 2.8 m apart lengthwise, and 2.8 / tan 0.25 gives the 11 m radius.
INSTANTIATE_TEST_SUITE_P(Inputs, Driving,
                         ::testing::Values(DriveCase{"Forward", 6000, 0, 3.0f, 0, 1},
                                           DriveCase{"Reverse", -6000, 0, 3.0f, 0, -1},
                                           // About a twelfth of a circle of 11 m radius.
                                           DriveCase{"Right", 6000, 0.25f, 1.5f, 1, 1},
                                           DriveCase{"Left", 6000, -0.25f, 1.5f, -1, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

// A tyre holds up to its load times its grip: in a bend at speed, a car with
// little grip slides wide and turns less than one that holds the road.
TEST(Grip, LessGripTurnsLessInTheSameBend) {
    // Settles, speeds up in a straight line for two seconds, then coasts through a one-second bend
    // and returns the heading in radians: 0 is straight on, positive is to the right. Only
    // frictionSlip differs between two calls.
    const auto turnedAfterABend = [](float grip) {
        PhysicsWorld world;
        addGround(world, kGround);
        BodyDef def = boxAt({0, 1.2f, 0}, Motion::Dynamic, kCar);
        def.mass = 1200.0f;
        def.boxes = {Box{{0.9f, 0.7f, 2.1f}}};
        const BodyId chassis = world.create(def);
        WheelDef tyre;
        tyre.frictionSlip = grip;
        VehicleDef car;
        car.wheels = fourWheels({-0.9f, -0.7f, -2.1f}, {0.9f, 0.7f, 2.1f}, tyre);
        const VehicleId vehicle = world.createVehicle(chassis, car);
        for (int i = 0; i < seconds(1.5f); ++i) world.step(kStep);
        world.setVehicleInput(vehicle, 6000, 0, 0);
        for (int i = 0; i < seconds(2.0f); ++i) world.step(kStep);
        world.setVehicleInput(vehicle, 0, 0, 0.6f);
        for (int i = 0; i < seconds(1.0f); ++i) world.step(kStep);
        const glm::vec3 forward = world.pose(chassis).rotation * glm::vec3(0, 0, 1);
        return std::atan2(forward.x, forward.z);
    };
    const float gripping = turnedAfterABend(2.0f);
    EXPECT_GT(gripping, 0.5f);
    EXPECT_LT(turnedAfterABend(0.3f), 0.7f * gripping);
}

TEST_F(Car, InputsAreClampedToTheVehicleMaxima) {
    drive(1e9f, 0, 0, 1.0f); // 6000 N at most on 1200 kg: at most 5 m/s after one second
    EXPECT_LT(world.vehicleSpeed(vehicle), 5.1f);
    // The lower bound shows that an oversized request still drives the car at the limit instead of
    // being dropped.
    EXPECT_GT(world.vehicleSpeed(vehicle), 3.0f);
}

TEST_F(Car, BrakeStopsItAndHoldsIt) {
    drive(6000, 0, 0, 3.0f);
    ASSERT_GT(world.vehicleSpeed(vehicle), 10.0f);
    drive(6000, 12000, 0, 3.0f); // braking cuts the engine
    EXPECT_NEAR(world.vehicleSpeed(vehicle), 0.0f, 0.05f);
    const float stoppedAt = position().z;
    drive(0, 12000, 0, 2.0f);
    EXPECT_NEAR(position().z, stoppedAt, 0.02f);
}

TEST_F(Car, DrivingIntoAWallIsOneCollisionHoweverLongItPushes) {
    // The wall's near face is at z = 7.75 and the car's nose is 2.1 m ahead of its centre, so the
    // centre stops near 5.65. Passing 4.0 therefore means it got there.
    BodyDef wall = boxAt({0, 2, 8}, Motion::Static, 9);
    wall.boxes = {Box{{5.0f, 2.0f, 0.25f}}};
    world.create(wall);
    drive(3000, 0, 0.05f, 20.0f);
    ASSERT_GT(position().z, 4.0f); // got there and pushes on
    ASSERT_EQ(contacts.size(), 1u);
    // Either body may come first in the event, so the sum is compared: 2 + 9 = 11, where touching
    // the ground would give 3.
    EXPECT_EQ(contacts[0].userA + contacts[0].userB, kCar + 9);
    EXPECT_FALSE(contacts[0].trigger);
}

TEST_F(Car, FrozenChassisHoldsUnderThrottleAndDrivesOnWhenReleased) {
    drive(6000, 0, 0, 1.0f);
    world.setKinematic(chassis, true);
    const Pose held = world.pose(chassis);
    drive(6000, 0, 0.3f, 2.0f);
    // Compared exactly, because a frozen body must not drift at all, even with throttle and
    // steering applied.
    EXPECT_EQ(world.pose(chassis).position, held.position);
    EXPECT_EQ(world.vehicleSpeed(vehicle), 0.0f);

    world.setKinematic(chassis, false);
    drive(6000, 0, 0, 1.0f);
    EXPECT_GT(position().z, held.position.z + 1.0f);
    EXPECT_GT(up().y, 0.98f);
}

TEST_F(Car, DisabledChassisTakesItsVehicleOutUntilItRejoins) {
    world.setEnabled(chassis, false);
    drive(6000, 0, 0, 1.0f);
    EXPECT_NEAR(position().z, 0.0f, 1e-3f);
    world.setEnabled(chassis, true);
    // The same vehicle handle works again after the chassis is enabled; nothing is created anew.
    drive(6000, 0, 0, 1.0f);
    EXPECT_GT(position().z, 1.0f);
}

TEST_F(Car, OneVehiclePerDynamicChassisAndDestroyingTheChassisEndsIt) {
    EXPECT_FALSE(world.createVehicle(chassis).valid());
    EXPECT_FALSE(world.createVehicle(ground).valid());

    world.destroy(chassis);
    EXPECT_FALSE(world.contains(vehicle));
    // From here on the handle is stale. Calls with it must do nothing or return zero, and the
    // final drive() checks that the world still steps.
    world.setVehicleInput(vehicle, 6000, 0, 0);
    world.destroyVehicle(vehicle);
    EXPECT_EQ(world.wheelCount(vehicle), 0);
    EXPECT_EQ(world.vehicleSpeed(vehicle), 0.0f);
    drive(0, 0, 0, kStep);
}

TEST_F(Car, DestroyedVehicleLeavesAPlainBody) {
    world.destroyVehicle(vehicle);
    EXPECT_FALSE(world.contains(vehicle));
    EXPECT_TRUE(world.contains(chassis));
    drive(0, 0, 0, 2.0f);
    EXPECT_NEAR(position().y, 0.7f, 0.03f); // no wheels: the box lies on the ground
    const VehicleId again = world.createVehicle(chassis);
    EXPECT_TRUE(again.valid());
    // A handle kept from before must not come to name the new vehicle on the same chassis.
    EXPECT_NE(again, vehicle);
}

} // namespace
} // namespace physics
