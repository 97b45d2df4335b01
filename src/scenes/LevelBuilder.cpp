/*
 * Turns plain data into objects that physics, scripts and the view share. A level gets its root
 * first, since the other parts hang under it; BuiltLevel then carries the parts a caller needs,
 * and its `drawn` member those the view needs. A vehicle becomes one physics object with a
 * separate child for its looks. Indexed names such as "Levels[2]" count from 0, while level and
 * vehicle numbers count from 1.
 */
#include "scenes/LevelBuilder.h"

#include "core/Tags.h"
#include "engine/Renderer.h"
#include "gameplay/FailTrigger.h"
#include "gameplay/Finishscript.h"
#include "physics/BoxCollider.h"
#include "physics/RigidBody.h"
#include "physics/VehicleDef.h"
#include "rewards/GamePlayRewardManager.h"
#include "scenes/SceneKit.h"
#include "vehicle/VehicleController.h"

#include <fmt/format.h>
#include <algorithm>

namespace scenes {
namespace {

// Position and yaw are relative to the parent. Pitch and roll are set to zero, so the object
// stands level in its parent.
void place(engine::GameObject& o, engine::Vec3 position, float yaw) {
    o.transform().setLocalPosition(position);
    o.transform().setLocalRotation(engine::eulerDegrees(0.0f, yaw, 0.0f));
}

} // namespace

BuiltLevel buildLevel(engine::Runtime& rt, const levels::LevelData& level) {
    const int index = level.number - 1;
    BuiltLevel built;
    built.root = &object(rt, fmt::format("Levels[{}]", index), nullptr, false);
    built.drawn.index = index;
    built.drawn.title = level.title;
    built.drawn.road = level.path;
    built.drawn.root = built.root;

    for (std::size_t i = 0; i < level.barriers.size(); ++i) {
        const levels::BoxPlacement& b = level.barriers[i];
        engine::GameObject& barrier = object(rt, fmt::format("Barrier {}", i), built.root);
        barrier.setTag(std::string(core::tags::kBarrier));
        place(barrier, b.position, b.yaw);
        // The longer horizontal side, not the height, picks the view's list below: a 6 by 0.5 m
        // box goes to `walls`, a 2 by 1 m box to `barriers`. Tag and collider are the same for
        // both.
        barrier.addComponent<physics::BoxCollider>().size = b.size;
        (std::max(b.size.x, b.size.z) > kWallLength ? built.drawn.walls : built.drawn.barriers).emplace_back(&barrier);
    }

    built.finishZone = &object(rt, "FinishZone", built.root);
    place(*built.finishZone, level.finish.position, level.finish.yaw);
    auto& zone = built.finishZone->addComponent<physics::BoxCollider>();
    zone.size = level.finish.size;
    zone.isTrigger = true;
    built.drawn.finishZone = built.finishZone;
    auto& finish = built.finishZone->addComponent<gameplay::Finishscript>();
    finish.clapping = audioSource(rt, "clapping", built.finishZone, 3.0f);
    // The finish camera waits behind and above the zone, looking at it; it
    // drifts back along its own axes once the vehicle is in.
    engine::GameObject& camera = object(rt, "cameraRotate", built.root, false);
    const engine::Quat zoneRotation = engine::eulerDegrees(0.0f, level.finish.yaw, 0.0f);
    // The camera hangs under the level root, not the zone, so the zone's position is added here
    // and the offset is turned by its yaw. A zone at (0, 0, 100) with yaw 0 puts the camera at (0,
    // 4, 91).
    camera.transform().setLocalPosition(level.finish.position + zoneRotation * engine::Vec3{0.0f, 4.0f, -9.0f});
    // The pitch applies first, in the camera's own frame, then the yaw. The other order would tilt
    // the view sideways for a turned zone.
    camera.transform().setLocalRotation(zoneRotation * engine::eulerDegrees(18.0f, 0.0f, 0.0f));
    finish.cameraRotate = camera;

    for (const levels::Placement& g : level.gifts) {
        // Gifts of one level share one name, so a name cannot tell them apart; the list in `drawn`
        // can.
        engine::GameObject& gift = object(rt, fmt::format("giftLevel{}", level.number), built.root);
        place(gift, g.position, g.yaw);
        auto& volume = gift.addComponent<physics::BoxCollider>();
        volume.size = {1.5f, 1.5f, 1.5f};
        volume.isTrigger = true;
        gift.addComponent<rewards::giftscript>();
        built.drawn.gifts.emplace_back(&gift);
    }

    built.spawnPoint = &object(rt, fmt::format("InstantiationPoint[{}]", index), built.root);
    place(*built.spawnPoint, level.spawn.position, level.spawn.yaw);
    return built;
}

engine::GameObject& buildVehicleTemplate(engine::Runtime& rt, const content::VehicleStats& stats, int vehicle,
                                         engine::GameObject& parent, engine::GameObject& celebration) {
    engine::GameObject& car = object(rt, fmt::format("Cars[{}]", vehicle - 1), &parent, vehicle == 1);
    car.setTag(std::string(core::tags::kPlayer));
    auto& body = car.addComponent<physics::RigidBody>();
    body.mass = stats.mass;
    // The origin sits where the tyres meet the ground, which keeps the centre of
    // mass low (a car that corners without rolling over) and lets one spawn
    // height suit every vehicle. The wheels hold the box 0.3 m clear.
    auto& box = car.addComponent<physics::BoxCollider>();
    box.size = stats.size;
    // For a height of 1.2 m the centre lies at 0.3 + 0.6 = 0.9 m, so the box spans 0.3 to 1.5 m
    // above the origin.
    box.center = {0.0f, physics::kGroundClearance + 0.5f * stats.size.y, 0.0f};
    auto& controller = car.addComponent<vehicle::VehicleController>();
    controller.maxEngineForce = stats.engineForce;
    controller.maxBrakeForce = stats.brakeForce;
    controller.maxSteerDegrees = stats.maxSteerDegrees;
    car.addComponent<gameplay::FailTrigger>().particles = celebration;
    engine::GameObject& shell = object(rt, "body", &car);
    shell.transform().setLocalPosition(box.center);
    // The size is applied as a scale on this child, which keeps it off the car object that carries
    // the physics.
    shell.transform().setLocalScale(stats.size);
    shell.addComponent<engine::MeshRenderer>().material = {stats.name, stats.colour};
    return car;
}

engine::GameObject& buildGround(engine::Runtime& rt) {
    // Made without a parent, so switching a level root on or off leaves the ground in place.
    engine::GameObject& ground = object(rt, "Ground");
    ground.addComponent<physics::GroundPlane>();
    return ground;
}

} // namespace scenes
