#pragma once
// std::lround for the values frames round again and again (a time, a speed,
// a place along a line), without the library call: for a float from 0 up to
// 2^23 the fraction is exact, so half away from zero is a comparison. Anything
// else (negative, larger, not a number) goes to std::lround.
#include <cmath>

namespace engine {

inline long roundNonNegative(float x) {
    if (!(x >= 0.0f && x < 8388608.0f)) return std::lround(x);
    const auto whole = static_cast<long>(x);
    return whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0);
}

} // namespace engine
