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

Vec3 Transform::transformPoint(Vec3 local) const {
    return position() + rotation() * (localScale_ * local);
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parentTransform();
    if (!p) {
        localPosition_ = world;
        return;
    }
    const Vec3 relative = glm::inverse(p->rotation()) * (world - p->position());
    localPosition_ = relative / p->localScale_;
}

void Transform::setRotation(Quat world) {
    const Transform* p = parentTransform();
    localRotation_ = p ? glm::inverse(p->rotation()) * world : world;
}

void Transform::translate(Vec3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::lookAt(Vec3 worldTarget, Vec3 worldUp) {
    const Vec3 direction = worldTarget - position();
    if (glm::dot(direction, direction) < 1e-12f) return;
    setRotation(lookRotation(direction, worldUp));
}

} // namespace engine
