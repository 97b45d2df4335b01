#pragma once
// Behaviours that turned themselves off (`enabled = false`) to wait for one
// thing instead of looking for it every frame, enabled again when it happens.
#include "engine/Behaviour.h"
#include "engine/Ref.h"

#include <vector>

namespace engine {

class Sleepers {
public:
    Sleepers() = default;
    // A copy of what holds them wakes nobody: they wait for the original.
    Sleepers(const Sleepers&) {}
    Sleepers& operator=(const Sleepers&) = delete;

    void add(Behaviour& sleeper) { sleepers_.emplace_back(sleeper); }
    void wake() const {
        for (const Ref<Behaviour>& sleeper : sleepers_)
            if (Behaviour* b = sleeper.get()) b->enabled = true;
    }

private:
    std::vector<Ref<Behaviour>> sleepers_;
};

} // namespace engine
