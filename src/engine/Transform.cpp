/*
 * Stores only local values and derives world ones by recursing up the parent chain on each call,
 * so a moved parent carries its children at once. World setters first convert into the parent's
 * space.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

namespace engine {

const Transform* Transform::parentTransform() const {
    const GameObject* parent = owner_->parent();
    return parent ? &parent->transform() : nullptr;
}

Vec3 Transform::position() const {
    const Transform* p = parentTransform();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    const Transform* p = parentTransform();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parentTransform();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

// Scale, then rotate, then offset: unrotated at (1,0,0) with scale 2, local (3,0,0) becomes
// (7,0,0) in the parent.
Vec3 Transform::transformPoint(Vec3 local) const {
    // Through each ancestor in turn, so that every one's scale counts.
    const Vec3 inParent = localPosition_ + localRotation_ * (localScale_ * local);
    const Transform* p = parentTransform();
    return p ? p->transformPoint(inParent) : inParent;
}

// Undoes transformPoint from the root down; needs a nonzero scale on each axis.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Transform* p = parentTransform();
    const Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    return (glm::inverse(localRotation_) * (inParent - localPosition_)) / localScale_;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parentTransform();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

void Transform::setRotation(Quat world) {
    const Transform* p = parentTransform();
    // Parent times local gives world, so the parent's inverse must stand on the left.
    localRotation_ = p ? glm::inverse(p->rotation()) * world : world;
}

// Self turns the delta but does not scale it.
void Transform::translate(Vec3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::lookAt(Vec3 worldTarget, Vec3 worldUp) {
    const Vec3 direction = worldTarget - position();
    // Squared length: a target within about 1e-6 units gives no direction, so the rotation stays.
    if (glm::dot(direction, direction) < 1e-12f) return;
    setRotation(lookRotation(direction, worldUp));
}

} // namespace engine
