#pragma once
// The medal a drive's time earns against a level's par times.
#include "levels/LevelData.h"

#include <cstdint>
#include <string_view>

namespace levels {

enum class Medal { None, Bronze, Silver, Gold };

// A time at or under a par earns its medal; no par times earn none.
inline Medal medalFor(std::int32_t milliseconds, const ParTimes& par) {
    if (milliseconds <= 0) return Medal::None;
    auto within = [&](float seconds) {
        return seconds > 0.0f && milliseconds <= std::int32_t(seconds * 1000.0f + 0.5f);
    };
    if (within(par.gold)) return Medal::Gold;
    if (within(par.silver)) return Medal::Silver;
    if (within(par.bronze)) return Medal::Bronze;
    return Medal::None;
}

// Gold 3, silver 2, bronze 1: thirty levels hold 90.
inline int medalPoints(Medal medal) { return static_cast<int>(medal); }
inline constexpr int kMostMedalPoints = 3;

inline std::string_view medalName(Medal medal) {
    switch (medal) {
    case Medal::Gold: return "Gold";
    case Medal::Silver: return "Silver";
    case Medal::Bronze: return "Bronze";
    case Medal::None: break;
    }
    return "";
}

} // namespace levels
