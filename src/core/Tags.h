#pragma once
// The scene tags the game's behaviours look for.
#include <string_view>

namespace core::tags {

// The driven vehicle, which carries the fail trigger.
inline constexpr std::string_view kPlayer = "Player";
// An obstacle: touching one fails the level.
inline constexpr std::string_view kBarrier = "barrier";

} // namespace core::tags
