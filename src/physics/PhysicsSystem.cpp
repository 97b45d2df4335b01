/*
 * Steps the physics world, then copies body poses to the following objects, then reports new
 * contacts to both owners. Bodies and objects are linked by a user number that is issued at
 * creation and comes back in each contact event.
 */
#include "physics/PhysicsSystem.h"

#include "engine/Runtime.h"
#include "physics/RigidBody.h"

#include <algorithm>

namespace physics {

PhysicsSystem& PhysicsSystem::of(engine::Runtime& runtime) {
    if (PhysicsSystem* existing = runtime.system<PhysicsSystem>()) return *existing;
    return runtime.addSystem(std::make_unique<PhysicsSystem>());
}

BodyId PhysicsSystem::createBody(BodyDef def, engine::GameObject& owner) {
    // Numbers start at 1, since 0 is what the world answers for an unknown body.
    def.user = nextUser_++;
    owners_.emplace(def.user, engine::Ref<engine::GameObject>(owner));
    return world_.create(def);
}

void PhysicsSystem::destroyBody(BodyId id) {
    if (!world_.contains(id)) return;
    // Must come before destroy, after which the world no longer knows the user number.
    owners_.erase(world_.user(id));
    world_.destroy(id);
}

void PhysicsSystem::follow(RigidBody& body) { followers_.emplace_back(body); }

void PhysicsSystem::fixedStep(float dt) {
    world_.step(dt);

    bool sawDead = false;
    for (const auto& ref : followers_) {
        RigidBody* body = ref.get();
        if (!body) {
            sawDead = true;
            continue;
        }
        if (!body->isKinematic && world_.enabled(body->body())) body->syncObject(world_);
    }
    if (sawDead) std::erase_if(followers_, [](const auto& r) { return !r; });

    // Copied: a behaviour may create or destroy bodies while hearing of a contact.
    const std::span<const ContactEvent> contacts = world_.newContacts();
    if (contacts.empty()) return;
    const std::vector<ContactEvent> events(contacts.begin(), contacts.end());
    for (const ContactEvent& e : events) {
        auto a = owners_.find(e.userA);
        auto b = owners_.find(e.userB);
        // An earlier handler in this loop may have destroyed one of the bodies, which drops its
        // owner entry.
        if (a == owners_.end() || b == owners_.end()) continue;
        // Held as copies because a handler that destroys a body erases its map entry and
        // invalidates the iterator.
        const engine::Ref<engine::GameObject> first = a->second;
        const engine::Ref<engine::GameObject> second = b->second;
        if (!first || !second) continue;
        ++contactsDispatched_;
        if (e.trigger) {
            first->sendTriggerEnter(*second);
            // The first handler may have destroyed either object.
            if (first && second) second->sendTriggerEnter(*first);
        } else {
            first->sendCollisionEnter(*second);
            if (first && second) second->sendCollisionEnter(*first);
        }
    }
}

} // namespace physics
