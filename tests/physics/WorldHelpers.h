/*
 * Builders and stepping helpers that let physics tests share one fixed step of 1/50 s.
 */
#pragma once

#include <cstdint>

#include "physics/PhysicsWorld.h"

namespace physics::testing {

constexpr float kStep = 1.0f / 50.0f;

inline BodyId addGround(PhysicsWorld& world, std::uint64_t user = 1) {
    BodyDef ground;
    ground.infinitePlane = true;
    ground.user = user;
    return world.create(ground);
}

// Mass and boxes keep their defaults; a caller that needs others changes the result before passing
// it to create().
inline BodyDef boxAt(glm::vec3 position, Motion motion = Motion::Dynamic, std::uint64_t user = 0) {
    BodyDef def;
    def.motion = motion;
    def.position = position;
    def.user = user;
    return def;
}

// Steps for a whole number of fixed steps and counts the contact events that involve `user`.
inline int stepAndCount(PhysicsWorld& world, int steps, std::uint64_t user) {
    int count = 0;
    for (int i = 0; i < steps; ++i) {
        world.step(kStep);
        for (const ContactEvent& e : world.newContacts())
            if (e.userA == user || e.userB == user) ++count;
    }
    return count;
}

// Adding 0.5 rounds to the nearest step, so 1.5 s gives 75 even if the float quotient falls just
// short.
inline int seconds(float s) { return static_cast<int>(s / kStep + 0.5f); }

} // namespace physics::testing
