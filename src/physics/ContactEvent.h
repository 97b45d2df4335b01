#pragma once

#include <cstdint>

#include "physics/Handle.h"

namespace physics {

// Two bodies began touching in the last step. A pair that stays in contact reports nothing more;
// after they part it reports again on the next touch.
struct ContactEvent {
    BodyId bodyA; // the pair's order carries no meaning
    BodyId bodyB;
    std::uint64_t userA = 0;
    std::uint64_t userB = 0;
    bool trigger = false; // one of them is a trigger volume: an overlap, not a collision
};

} // namespace physics
