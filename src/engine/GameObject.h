#pragma once
// A scene object: name, tag, activation, transform, hierarchy and components.
// Objects are owned by the runtime (the active scene or the set that survives
// scene loads); everyone else holds Ref<GameObject>.
#include "engine/Component.h"
#include "engine/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Runtime;

class GameObject : public Object {
public:
    GameObject(Runtime& runtime, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    // The object's own flag, as the game sets it.
    bool activeSelf() const { return activeSelf_; }
    // Its own flag and every parent's: whether it takes part in anything.
    // Inline: the frame asks it of every behaviour in every phase.
    bool activeInHierarchy() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (!o->activeSelf_) return false;
        return true;
    }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void setParent(GameObject* parent, bool keepWorldPose = false);
    GameObject* findChild(std::string_view name) const;

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const {
        if (T* own = getComponent<T>()) return own;
        for (GameObject* child : children_)
            if (T* found = child->getComponentInChildren<T>()) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Runtime& runtime() const { return *runtime_; }
    bool persistent() const { return persistent_; }
    bool destroying() const { return destroying_; }

    // Engine events for the behaviours of this object.
    void sendTriggerEnter(GameObject& other);
    void sendCollisionEnter(GameObject& other);

private:
    friend class Runtime;
    void attach(std::unique_ptr<Component> component);
    void activationChanged(bool nowActive);

    Runtime* runtime_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool persistent_ = false;
    bool destroying_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Activation through a scene reference; an empty or destroyed reference is
// left alone, so a scene that lacks an optional object costs no crash.
inline void setActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->setActive(active);
}

} // namespace engine
