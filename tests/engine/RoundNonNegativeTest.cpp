// The rounding the frame does without the library agrees with std::lround
// everywhere, the halves and the floats next to them included.
#include "engine/RoundNonNegative.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine::test {
namespace {

TEST(RoundNonNegative, AgreesWithLround) {
    const float cases[] = {0.0f,
                           -0.0f,
                           0.5f,
                           std::nextafter(0.5f, 0.0f),
                           1.5f,
                           2.5f,
                           std::nextafter(2.5f, 3.0f),
                           33.333336f,
                           4999.5f,
                           8388607.5f,
                           8388608.0f,
                           1e10f,
                           -0.5f,
                           -2.5f,
                           std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
    for (const float x : cases) EXPECT_EQ(roundNonNegative(x), std::lround(x)) << x;
    for (float x = 0.0f; x < 100.0f; x += 0.001f) ASSERT_EQ(roundNonNegative(x), std::lround(x)) << x;
}

} // namespace
} // namespace engine::test
