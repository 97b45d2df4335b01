#pragma once
// A part of a scene object. Plain components (colliders, audio sources, UI
// widgets) only hear about their object's life; behaviours (Behaviour.h) add
// the per-frame hooks.
#include "engine/Ref.h"

#include <memory>
#include <string_view>

namespace engine {

class GameObject;
class Runtime;
class Transform;
struct TypeInfo;

class Component : public Object {
public:
    Component() = default;
    // A copy belongs to no object yet and has not been woken.
    Component(const Component& other) : Object(other) {}
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Runtime& runtime() const;

    // Described classes (BehaviourOf) answer with their operations and fields.
    virtual const TypeInfo* type() const { return nullptr; }
    virtual std::unique_ptr<Component> clone() const = 0;

    // Life hooks, called by the engine on the main thread.
    virtual void onAwake() {}   // once, when its object is first active after creation
    virtual void onEnable() {}  // its object became active in the hierarchy (also right after onAwake)
    virtual void onDisable() {} // its object stopped being active in the hierarchy
    virtual void onDestroy() {} // its object is being destroyed (only if it was woken)

    bool awoken() const { return awoken_; }

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* owner_ = nullptr;
    bool awoken_ = false;
};

// Copying through the concrete type's copy constructor.
template <class T, class Base = Component>
class ComponentOf : public Base {
public:
    std::unique_ptr<Component> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

} // namespace engine
