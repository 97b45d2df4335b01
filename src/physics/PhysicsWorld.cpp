#include "physics/PhysicsWorld.h"

#include <vector>

#include <btBulletDynamicsCommon.h>

#include "physics/SlotMap.h"
#include "physics/bullet/BodyRecord.h"
#include "physics/bullet/ContactTracker.h"
#include "physics/bullet/Convert.h"
#include "physics/bullet/RaycastVehicle.h"
#include "physics/bullet/ShapeCache.h"
#include "physics/bullet/SolidRayCallback.h"

namespace physics {

namespace {

struct VehicleRecord {
    BodyId chassis;
    std::unique_ptr<RaycastVehicle> vehicle;
};

// Static bodies skip each other in the broad phase. Kinematic bodies keep the full mask (Bullet
// would drop them against static ones): a car frozen inside a finish zone or against a wall must
// stay in contact with it, or releasing it would report the same contact again.
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kStaticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
constexpr int kMovingGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMovingMask = btBroadphaseProxy::AllFilter;

} // namespace

struct PhysicsWorld::Impl {
    explicit Impl(const WorldDef& def) : shapes(def.bulletDefaults), tuned(!def.bulletDefaults) {
        world.setGravity(btVector3(0, def.gravityY, 0));
        // Static AABBs never change unless we move a body by hand, and then setPose updates it.
        world.setForceUpdateAllAabbs(!tuned);
    }

    ~Impl() {
        vehicles.forEach([](VehicleId, VehicleRecord& v) { v.vehicle.reset(); });
        bodies.forEach([this](BodyId, BodyRecord& r) {
            if (r.inWorld) world.removeRigidBody(r.body.get());
        });
    }

    void addToWorld(BodyRecord& r) {
        const bool isStatic = r.motion == Motion::Static;
        world.addRigidBody(r.body.get(), isStatic ? kStaticGroup : kMovingGroup, isStatic ? kStaticMask : kMovingMask);
        r.inWorld = true;
        if (isStatic) staticsChanged();
        refreshActivity(r);
    }

    // Bullet's broad phase files a body that has stopped moving into its tree of fixed bodies,
    // two steps after its last move, by greedy insertion. Over thirty levels' worth of boxes that
    // tree grows so poor that each wheel ray visits hundreds of nodes, nearly half the step.
    // Rebuilt top-down once the new static bodies are in it, a ray costs the same at any size.
    void staticsChanged() {
        if (tuned) fixedTreeRebuildIn = btDbvtBroadphase::STAGECOUNT;
    }

    void rebuildFixedTreeWhenDue() {
        if (fixedTreeRebuildIn == 0 || --fixedTreeRebuildIn > 0) return;
        btDbvt& fixed = broadphase.m_sets[1];
        if (fixed.m_root) fixed.optimizeTopDown(8);
        // Bullet would go on re-inserting leaves one by one, undoing the rebuild.
        broadphase.m_fixedleft = 0;
    }

    void removeFromWorld(BodyRecord& r) {
        world.removeRigidBody(r.body.get());
        r.inWorld = false;
        refreshActivity(r);
    }

    // Sleep and the vehicle's action follow from the body's state: a kinematic body and a
    // chassis never sleep (Bullet would stop updating them), and a vehicle runs only on a
    // dynamic chassis in the world.
    void refreshActivity(BodyRecord& r) {
        VehicleRecord* v = vehicles.get(r.vehicle);
        if (v) v->vehicle->setAttached(r.inWorld && !r.kinematic);
        if (!r.inWorld || r.motion == Motion::Static) return;
        if (r.kinematic || v) {
            r.body->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            r.body->forceActivationState(ACTIVE_TAG);
            r.body->activate(true);
        }
    }

    // Kinematic in Bullet means mass 0 and the kinematic flag; Bullet files bodies by that when
    // they are added, so the body leaves the world while it changes.
    void switchKinematic(BodyRecord& r, bool on) {
        const bool wasIn = r.inWorld;
        if (wasIn) world.removeRigidBody(r.body.get());
        btRigidBody& b = *r.body;
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.clearForces();
        if (on) {
            b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            b.setMassProps(0, btVector3(0, 0, 0));
        } else {
            b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            b.setMassProps(r.mass, r.inertia);
        }
        b.updateInertiaTensor();
        // No velocity from a stale interpolation pose on the next step.
        b.setInterpolationWorldTransform(b.getWorldTransform());
        b.setInterpolationLinearVelocity(btVector3(0, 0, 0));
        b.setInterpolationAngularVelocity(btVector3(0, 0, 0));
        r.kinematic = on;
        if (wasIn)
            addToWorld(r);
        else
            refreshActivity(r);
    }

    BodyRecord* body(BodyId id) { return bodies.get(id); }
    const BodyRecord* body(BodyId id) const { return bodies.get(id); }

    ShapeCache shapes; // first, so it outlives every body using its shapes
    bool tuned;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    SlotMap<BodyRecord, BodyTag> bodies;
    SlotMap<VehicleRecord, VehicleTag> vehicles;
    ContactTracker contacts;
    std::vector<ContactEvent> events;
    int fixedTreeRebuildIn = 0; // steps until the fixed tree is rebuilt; 0: none due
};

PhysicsWorld::PhysicsWorld(const WorldDef& def) : impl_(std::make_unique<Impl>(def)) {}

PhysicsWorld::~PhysicsWorld() = default;
PhysicsWorld::PhysicsWorld(PhysicsWorld&&) noexcept = default;
PhysicsWorld& PhysicsWorld::operator=(PhysicsWorld&&) noexcept = default;

BodyId PhysicsWorld::create(const BodyDef& def) {
    BodyRecord r;
    r.motion = def.infinitePlane ? Motion::Static : def.motion;
    r.kinematic = r.motion == Motion::Kinematic;
    r.user = def.user;
    BodyShape shape = impl_->shapes.shapeFor(def);
    r.compound = std::move(shape.compound);
    if (r.motion != Motion::Static) {
        r.mass = def.mass > 0.0f ? def.mass : 1.0f;
        shape.shape->calculateLocalInertia(r.mass, r.inertia);
    }

    const bool moves = r.motion == Motion::Dynamic;
    btRigidBody::btRigidBodyConstructionInfo info(moves ? r.mass : 0.0f, nullptr, shape.shape,
                                                  moves ? r.inertia : btVector3(0, 0, 0));
    info.m_startWorldTransform = toBt(def.position, def.rotation);
    r.body = std::make_unique<btRigidBody>(info);
    btRigidBody& b = *r.body;
    int flags = b.getCollisionFlags();
    if (r.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (def.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.setCollisionFlags(flags);
    if (def.freezeRotation) b.setAngularFactor(0);
    b.setUserIndex2(r.motion == Motion::Static ? ContactTracker::kStaticBody : 0);

    const BodyId id = impl_->bodies.insert(std::move(r));
    BodyRecord& stored = *impl_->body(id);
    stored.body->setUserIndex(static_cast<int>(id.index));
    if (def.enabled) impl_->addToWorld(stored);
    return id;
}

void PhysicsWorld::destroy(BodyId id) {
    BodyRecord* r = impl_->body(id);
    if (!r) return;
    destroyVehicle(r->vehicle);
    if (r->inWorld) impl_->removeFromWorld(*r);
    impl_->contacts.forget(id.index);
    impl_->bodies.erase(id);
}

bool PhysicsWorld::contains(BodyId id) const { return impl_->body(id) != nullptr; }

std::uint64_t PhysicsWorld::user(BodyId id) const {
    const BodyRecord* r = impl_->body(id);
    return r ? r->user : 0;
}

void PhysicsWorld::setEnabled(BodyId id, bool inWorld) {
    BodyRecord* r = impl_->body(id);
    if (!r || r->inWorld == inWorld) return;
    if (inWorld) {
        impl_->addToWorld(*r);
    } else {
        impl_->removeFromWorld(*r);
        impl_->contacts.forget(id.index);
    }
}

bool PhysicsWorld::enabled(BodyId id) const {
    const BodyRecord* r = impl_->body(id);
    return r && r->inWorld;
}

void PhysicsWorld::setKinematic(BodyId id, bool on) {
    BodyRecord* r = impl_->body(id);
    if (!r || r->motion == Motion::Static || r->kinematic == on) return;
    impl_->switchKinematic(*r, on);
}

bool PhysicsWorld::kinematic(BodyId id) const {
    const BodyRecord* r = impl_->body(id);
    return r && r->kinematic;
}

void PhysicsWorld::setFreezeRotation(BodyId id, bool on) {
    BodyRecord* r = impl_->body(id);
    if (!r) return;
    r->body->setAngularFactor(on ? 0 : 1);
    if (on) r->body->setAngularVelocity(btVector3(0, 0, 0));
}

void PhysicsWorld::setPose(BodyId id, glm::vec3 position, glm::quat rotation) {
    BodyRecord* r = impl_->body(id);
    if (!r) return;
    btRigidBody& b = *r->body;
    const btTransform t = toBt(position, rotation);
    b.setCenterOfMassTransform(t); // also the interpolation pose: a jump, not a sweep
    if (r->inWorld) {
        // Static AABBs are not refreshed by the step (see setForceUpdateAllAabbs).
        impl_->world.updateSingleAabb(&b);
        if (r->motion == Motion::Static)
            impl_->staticsChanged();
        else
            b.activate(true);
    }
}

Pose PhysicsWorld::pose(BodyId id) const {
    const BodyRecord* r = impl_->body(id);
    if (!r) return {};
    const btTransform& t = r->body->getWorldTransform();
    return {toGlm(t.getOrigin()), toGlm(t.getRotation())};
}

glm::vec3 PhysicsWorld::linearVelocity(BodyId id) const {
    const BodyRecord* r = impl_->body(id);
    return r ? toGlm(r->body->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setLinearVelocity(BodyId id, glm::vec3 velocity) {
    BodyRecord* r = impl_->body(id);
    if (!r || r->motion == Motion::Static || r->kinematic) return;
    r->body->setLinearVelocity(toBt(velocity));
    r->body->activate(true);
}

glm::vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    const BodyRecord* r = impl_->body(id);
    return r ? toGlm(r->body->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setAngularVelocity(BodyId id, glm::vec3 velocity) {
    BodyRecord* r = impl_->body(id);
    if (!r || r->motion == Motion::Static || r->kinematic) return;
    r->body->setAngularVelocity(toBt(velocity) * r->body->getAngularFactor());
    r->body->activate(true);
}

void PhysicsWorld::step(float dt) {
    impl_->events.clear();
    if (!(dt > 0.0f)) return;
    impl_->vehicles.forEach([dt](VehicleId, VehicleRecord& v) { v.vehicle->applyInput(dt); });
    // maxSubSteps 0: one step of exactly dt, no interpolation; the engine owns the clock.
    impl_->world.stepSimulation(dt, 0);
    impl_->rebuildFixedTreeWhenDue();

    impl_->contacts.update(impl_->dispatcher);
    for (const std::uint64_t pair : impl_->contacts.began()) {
        const std::uint32_t a = ContactTracker::low(pair);
        const std::uint32_t b = ContactTracker::high(pair);
        const BodyRecord& ra = impl_->bodies.at(a);
        const BodyRecord& rb = impl_->bodies.at(b);
        impl_->events.push_back({impl_->bodies.idAt(a), impl_->bodies.idAt(b), ra.user, rb.user,
                                 !ra.body->hasContactResponse() || !rb.body->hasContactResponse()});
    }
}

std::span<const ContactEvent> PhysicsWorld::newContacts() const { return impl_->events; }

std::optional<RayHit> PhysicsWorld::raycast(glm::vec3 from, glm::vec3 to, BodyId ignore) const {
    const BodyRecord* ignored = impl_->body(ignore);
    SolidRayCallback ray(toBt(from), toBt(to), ignored ? ignored->body.get() : nullptr);
    impl_->world.rayTest(toBt(from), toBt(to), ray);
    if (!ray.hasHit()) return std::nullopt;
    const auto index = static_cast<std::uint32_t>(ray.m_collisionObject->getUserIndex());
    return RayHit{impl_->bodies.idAt(index), impl_->bodies.at(index).user, toGlm(ray.m_hitPointWorld),
                  toGlm(ray.m_hitNormalWorld.normalized()), ray.m_closestHitFraction};
}

VehicleId PhysicsWorld::createVehicle(BodyId chassis, const VehicleDef& def) {
    BodyRecord* r = impl_->body(chassis);
    if (!r || r->motion != Motion::Dynamic || impl_->vehicles.get(r->vehicle)) return {};
    auto vehicle = std::make_unique<RaycastVehicle>(impl_->world, *r->body, def, !impl_->tuned);
    r->vehicle = impl_->vehicles.insert({chassis, std::move(vehicle)});
    impl_->refreshActivity(*r);
    return r->vehicle;
}

void PhysicsWorld::destroyVehicle(VehicleId id) {
    VehicleRecord* v = impl_->vehicles.get(id);
    if (!v) return;
    BodyRecord& chassis = *impl_->body(v->chassis);
    impl_->vehicles.erase(id); // detaches its action
    chassis.vehicle = {};
    impl_->refreshActivity(chassis);
}

bool PhysicsWorld::contains(VehicleId id) const { return impl_->vehicles.get(id) != nullptr; }

void PhysicsWorld::setVehicleInput(VehicleId id, float engineForce, float brakeForce, float steeringRadians) {
    if (VehicleRecord* v = impl_->vehicles.get(id)) v->vehicle->setInput(engineForce, brakeForce, steeringRadians);
}

float PhysicsWorld::vehicleSpeed(VehicleId id) const {
    const VehicleRecord* v = impl_->vehicles.get(id);
    return v ? v->vehicle->speed() : 0.0f;
}

int PhysicsWorld::wheelCount(VehicleId id) const {
    const VehicleRecord* v = impl_->vehicles.get(id);
    return v ? v->vehicle->wheelCount() : 0;
}

WheelPose PhysicsWorld::wheel(VehicleId id, int index) const {
    const VehicleRecord* v = impl_->vehicles.get(id);
    return v ? v->vehicle->wheel(index) : WheelPose{};
}

std::size_t PhysicsWorld::objectsInWorld() const {
    return static_cast<std::size_t>(impl_->world.getNumCollisionObjects());
}

} // namespace physics
