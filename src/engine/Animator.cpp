/*
 * Moves between named states, telling the old state's behaviours before the new one's.
 */
#include "engine/Animator.h"

#include <stdexcept>

namespace engine {

// The current state is not copied, so a copy's first play() runs no exit hooks.
Animator::Animator(const Animator& other)
    : ComponentOf(other), applyRootMotion(other.applyRootMotion), bools_(other.bools_), states_(other.states_) {}

bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::addState(std::string name, std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours) {
    states_[std::move(name)] = std::move(behaviours);
}

void Animator::play(std::string_view name) {
    auto next = states_.find(name);
    // Thrown before any exit hook, so an unknown name leaves the current state as it was.
    if (next == states_.end()) throw std::logic_error("no animation state " + std::string(name));
    if (auto previous = states_.find(current_); previous != states_.end())
        for (const auto& b : previous->second) b->onStateExit(*this);
    current_ = next->first;
    for (const auto& b : next->second) b->onStateEnter(*this);
}

} // namespace engine
