/*
 * Keeps a scene object's place in the hierarchy, its activation and its components in step with
 * the runtime that owns it. A flag change reaches the runtime only if activity in the hierarchy
 * really changes, and then passes down to the children. Trigger and collision events go out to the
 * object's enabled, woken behaviours.
 */
#include "engine/GameObject.h"

#include "engine/Behaviour.h"
#include "engine/Runtime.h"

#include <fmt/format.h>
#include <algorithm>

namespace engine {

GameObject::GameObject(Runtime& runtime, std::string name)
    : runtime_(&runtime), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Components end their life first, while the object that owns them is still whole.
    for (auto& c : components_) c->endLife();
    endLife();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Switching on a child under an inactive parent gives false before and after, so the flag is
    // stored and traced but nobody is notified.
    const bool before = activeInHierarchy();
    activeSelf_ = active;
    // A builder setting up its scene's saved state is no change anyone saw.
    const Trace& trace = runtime_->trace();
    if (trace.enabled() && !runtime_->building_) trace.emit(fmt::format("{} {}", active ? "on" : "off", name_));
    const bool after = activeInHierarchy();
    if (before != after) activationChanged(after);
}

void GameObject::activationChanged(bool nowActive) {
    runtime_->activationChanged(*this, nowActive);
    // Children whose own flag is off were inactive before and stay so.
    const std::vector<GameObject*> children = children_;
    // Iterates over a copy, because a hook run by the notification may add or remove children.
    for (GameObject* child : children)
        if (child->activeSelf_) child->activationChanged(nowActive);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    runtime_->changed(); // its activity in the hierarchy may change with its parent
    // The world pose is read before relinking, while the old parent still applies.
    const Vec3 worldPosition = transform_.position();
    const Quat worldRotation = transform_.rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        transform_.setPosition(worldPosition);
        transform_.setRotation(worldRotation);
    }
}

// Searches direct children only; among equal names the earliest attached wins.
GameObject* GameObject::findChild(std::string_view name) const {
    for (GameObject* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& added = *component;
    components_.push_back(std::move(component));
    // While a scene is being built, or under an inactive parent, the component is stored without
    // being woken here.
    if (!runtime_->building_ && activeInHierarchy()) {
        runtime_->wake(added);
        added.onEnable();
    }
}

void GameObject::sendTriggerEnter(GameObject& other) {
    if (destroying_ || !activeInHierarchy()) return;
    // Indexing with a fresh size each turn lets a hook add components, which could invalidate
    // iterators.
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(components_[i].get()); b && b->enabled && b->awoken())
            b->onTriggerEnter(other);
}

void GameObject::sendCollisionEnter(GameObject& other) {
    if (destroying_ || !activeInHierarchy()) return;
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(components_[i].get()); b && b->enabled && b->awoken())
            b->onCollisionEnter(other);
}

} // namespace engine
