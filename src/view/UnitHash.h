#pragma once
// A hash of an integer into [0, 1): the same scenery and confetti on every run
// without a random generator to carry around.
#include <cstdint>

namespace view {

inline float unitHash(std::uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return static_cast<float>(n & 0xffffffu) / static_cast<float>(0x1000000);
}

} // namespace view
