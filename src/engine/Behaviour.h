#pragma once
// The lifecycle of game code. Every hook has an empty default; override only
// what the class needs: the engine calls update, lateUpdate and onGui only on
// classes that override them, so idle behaviours cost nothing per frame.
//
// Order within a frame (Runtime::frame):
//   ad callbacks -> start (new behaviours) -> physics steps with trigger and
//   collision hooks -> update -> delayed calls -> lateUpdate -> onGui ->
//   destruction of objects marked during the frame.
// Rules: a behaviour created during a frame gets its start, and then its first
// update, in the next frame; one created inside another behaviour's start
// joins that same start phase, so it starts and updates in the frame it was
// made (a controller that places the player's vehicle in its start has it
// running at once). Between frames, a new behaviour starts in the next one.
// Destroying an object or loading a scene inside a
// hook takes effect at the end of the frame (destroy) or the start of the next
// one (scene load): code after the call still runs in the old state.
#include "engine/Component.h"
#include "engine/GuiEvent.h"
#include "engine/TypeInfo.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class GameObject;

class Behaviour : public Component {
public:
    enum Hook : unsigned { kUpdate = 1, kLateUpdate = 2, kGui = 4 };

    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled(other.enabled) {}

    // Once, on creation (when its object is first active), before any start.
    virtual void awake() {}
    // Once, before the first update: in the frame's start phase (see the rules
    // above); one disabled until then starts in the first frame it is enabled.
    virtual void start() {}
    // Every frame while active.
    virtual void update() {}
    // Every frame, after every update and the delayed calls of the frame.
    virtual void lateUpdate() {}
    // Each GUI pointer event of the frame, in arrival order.
    virtual void onGui(const GuiEvent&) {}
    // A collider entered this object's trigger volume, or this object entered another's.
    virtual void onTriggerEnter(GameObject& /*other*/) {}
    // This object's collider started touching another (once per new contact).
    virtual void onCollisionEnter(GameObject& /*other*/) {}
    // onDestroy (from Component) runs when the object is destroyed.

    // Delayed calls of this object's own operations by name, in game time
    // (game classes name them by member pointer through BehaviourOf).
    // They stand still while the time scale is 0 and are lost with the object.
    // An unknown name throws std::logic_error here, where it is scheduled.
    void invoke(std::string_view operation, float delaySeconds);
    void invokeRepeating(std::string_view operation, float delaySeconds, float intervalSeconds);
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();
    bool isInvoking(std::string_view operation) const;

    bool started() const { return started_; }
    virtual unsigned hooks() const { return 0; }

    bool enabled = true;

private:
    friend class Runtime;
    friend class UpdateList;
    bool started_ = false;
    bool startQueued_ = false; // waiting in the runtime's start queue
};

// Base of every described behaviour class T. T declares
//   static constexpr std::string_view kTypeName = "T";
// and, when it has operations or fields the engine must reach by name,
//   static void describe(TypeBuilder<T>&);
template <class T>
class BehaviourOf : public Behaviour {
public:
    static void describe(TypeBuilder<T>&) {}

    static const TypeInfo& typeInfo() { return described().info; }

    // The described name of one of T's operations; a member that describe()
    // leaves out throws std::logic_error (as an unknown name would).
    template <class Fn>
    static const std::string& operationName(Fn T::*fn) {
        if (const std::string* name = described().names.find(fn)) return *name;
        throw std::logic_error(std::string(T::kTypeName) + " has an operation that describe() does not name");
    }

    // Delayed calls of T's own operations, named by member pointer.
    using Behaviour::cancelInvoke;
    using Behaviour::invoke;
    using Behaviour::invokeRepeating;
    using Behaviour::isInvoking;
    void invoke(void (T::*fn)(), float delaySeconds) { Behaviour::invoke(operationName(fn), delaySeconds); }
    void invokeRepeating(void (T::*fn)(), float delaySeconds, float intervalSeconds) {
        Behaviour::invokeRepeating(operationName(fn), delaySeconds, intervalSeconds);
    }
    void cancelInvoke(void (T::*fn)()) { Behaviour::cancelInvoke(operationName(fn)); }
    bool isInvoking(void (T::*fn)()) const { return Behaviour::isInvoking(operationName(fn)); }
    const TypeInfo* type() const override { return &typeInfo(); }
    std::unique_ptr<Component> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
    unsigned hooks() const override {
        unsigned mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::update), void (Behaviour::*)()>) mask |= kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>) mask |= kLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::onGui), void (Behaviour::*)(const GuiEvent&)>) mask |= kGui;
        return mask;
    }

private:
    struct Described {
        TypeInfo info;
        OperationNames<T> names;
    };
    static const Described& described() {
        static const Described d = [] {
            Described built;
            built.info.name = std::string(T::kTypeName);
            TypeBuilder<T> builder(built.info, built.names);
            T::describe(builder);
            return built;
        }();
        return d;
    }
};

} // namespace engine
