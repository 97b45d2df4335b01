#pragma once
// An animation controller as behaviours see it: boolean parameters, the
// root-motion switch, and states whose attached state behaviours hear when the
// state is entered and left. Clips and blending belong to the renderer.
#include "engine/Component.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;

// Attached to an animation state; told when the state is entered and left.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void onStateEnter(Animator& /*animator*/) {}
    virtual void onStateExit(Animator& /*animator*/) {}
};

class Animator : public ComponentOf<Animator> {
public:
    Animator() = default;
    Animator(const Animator& other);

    bool applyRootMotion = true;

    void setBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
    bool getBool(std::string_view name) const;

    // Declares a state; its behaviours are shared by copies of the animator.
    void addState(std::string name, std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours = {});
    // Leaves the current state (its behaviours' exit) and enters `name` (their enter).
    void play(std::string_view name);
    const std::string& currentState() const { return current_; }

private:
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, std::vector<std::shared_ptr<StateMachineBehaviour>>, std::less<>> states_;
    std::string current_;
};

} // namespace engine
