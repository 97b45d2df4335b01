#pragma once

#include <cstdint>

namespace physics {

// A reference to something a PhysicsWorld owns. The generation changes each time a slot is
// reused, so an id kept after its object was destroyed is recognised and ignored instead of
// reaching whatever took the slot next.
template <class Tag>
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0: never issued by a world

    bool valid() const { return generation != 0; }
    friend bool operator==(Handle, Handle) = default;
};

using BodyId = Handle<struct BodyTag>;
using VehicleId = Handle<struct VehicleTag>;

} // namespace physics
