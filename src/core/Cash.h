#pragma once
// The currency only grows. Every payout adds through here, so a balance near
// the top of the 32-bit range stops there instead of wrapping to a negative.
#include "core/PrefKeys.h"
#include "engine/PrefStore.h"

#include <cstdint>
#include <limits>

namespace core {

inline void addCash(engine::PrefStore& store, std::int32_t amount) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::int64_t sum = std::int64_t{store.readInt(keys::Cash)} + amount;
    store.writeInt(keys::Cash, static_cast<std::int32_t>(sum > kMax ? kMax : sum));
}

} // namespace core
