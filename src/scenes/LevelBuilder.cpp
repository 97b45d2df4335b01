#include "scenes/LevelBuilder.h"

#include "scenes/SceneKit.h"

#include <fmt/format.h>

namespace scenes {
namespace {

void place(engine::GameObject& o, engine::Vec3 position, float yaw) {
    o.transform().setLocalPosition(position);
    o.transform().setLocalRotation(engine::eulerDegrees(0.0f, yaw, 0.0f));
}

} // namespace

BuiltLevel buildLevel(engine::Runtime& rt, const levels::LevelData& level) {
    const int index = level.number - 1;
    BuiltLevel built;
    built.root = &object(rt, fmt::format("Levels[{}]", index), nullptr, false);

    for (std::size_t i = 0; i < level.barriers.size(); ++i) {
        const levels::BoxPlacement& b = level.barriers[i];
        engine::GameObject& barrier = object(rt, fmt::format("Barrier {}", i), built.root);
        barrier.setTag("barrier");
        place(barrier, b.position, b.yaw);
        barrier.transform().setLocalScale(b.size);
    }

    built.finishZone = &object(rt, "FinishZone", built.root);
    place(*built.finishZone, level.finish.position, level.finish.yaw);
    built.finishZone->transform().setLocalScale(level.finish.size);

    built.spawnPoint = &object(rt, fmt::format("InstantiationPoint[{}]", index), built.root);
    place(*built.spawnPoint, level.spawn.position, level.spawn.yaw);
    return built;
}

engine::GameObject& buildVehicleTemplate(engine::Runtime& rt, const VehicleSpec& spec, int vehicle,
                                         engine::GameObject& parent) {
    engine::GameObject& car = object(rt, fmt::format("Cars[{}]", vehicle - 1), &parent, vehicle == 1);
    car.setTag("Player");
    car.transform().setLocalScale(spec.size);
    return car;
}

engine::GameObject& buildGround(engine::Runtime& rt) { return object(rt, "Ground"); }

} // namespace scenes
