#pragma once
// The menu scene's content that designers change: the flag materials, the
// counter rewards' targets, and the outside links.
#include "engine/Renderer.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace scenes::menu_layout {

// Flag 0 is free; each other one costs one watched ad.
inline const std::array<engine::Material, 6> kFlags{{
    {"FlagChequered", {0.95f, 0.95f, 0.95f, 1.0f}},
    {"FlagRed", {0.85f, 0.10f, 0.10f, 1.0f}},
    {"FlagBlue", {0.10f, 0.30f, 0.85f, 1.0f}},
    {"FlagGreen", {0.10f, 0.65f, 0.20f, 1.0f}},
    {"FlagGold", {0.90f, 0.75f, 0.15f, 1.0f}},
    {"FlagBlack", {0.08f, 0.08f, 0.08f, 1.0f}},
}};

// The flag drawn with a chequered pattern, on its tile and on its pole.
inline constexpr int kChequeredFlag = 0;

// "FlagRed" -> "Red": the name a player reads on the flag's tile.
inline std::string_view flagTitle(const engine::Material& flag) {
    std::string_view name = flag.name;
    if (name.substr(0, 4) == "Flag") name.remove_prefix(4);
    return name;
}

// Ads watched for each counter reward; the targets grow with the payouts
// (core/Payouts.h).
inline constexpr std::array<std::int32_t, 5> kCounterTargets{2, 3, 5, 8, 12};
inline constexpr std::string_view kSkinRewardedText = "New flag unlocked!";

inline constexpr std::string_view kPrivacyPolicy = "https://roadcraft.games/privacy";
// Followed by this game's store page.
inline constexpr std::string_view kShareMessage = "Drive with me! ";

} // namespace scenes::menu_layout
