#pragma once
// The menu scene's content that designers change: the flag materials, the
// counter rewards' targets and claim messages, and the outside links.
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

// "FlagRed" -> "Red": the name a player reads on the flag's tile.
inline std::string_view flagTitle(const engine::Material& flag) {
    std::string_view name = flag.name;
    if (name.substr(0, 4) == "Flag") name.remove_prefix(4);
    return name;
}

struct CounterReward {
    std::int32_t target; // ads watched for the payout
    std::string_view message;
};
// Targets grow with the payout (1500, 2500, 4000, 6000, 11000 Cash).
inline constexpr std::array<CounterReward, 5> kCounterRewards{{
    {2, "You earned 1500 cash!"},
    {3, "You earned 2500 cash!"},
    {5, "You earned 4000 cash!"},
    {8, "You earned 6000 cash!"},
    {12, "You earned 11000 cash!"},
}};
inline constexpr std::string_view kSkinRewardedText = "New flag unlocked!";
inline constexpr std::string_view kSimpleRewardedText = "You earned 300 cash!";

inline constexpr std::string_view kGameAppId = "com.roadcraft.drive";
inline constexpr std::string_view kDeveloperId = "RoadCraft+Games";
inline constexpr std::string_view kPrivacyPolicy = "https://roadcraft.games/privacy";
inline constexpr std::array<std::string_view, 5> kPromoAppIds{
    "com.roadcraft.busdrive", "com.roadcraft.truckdrive", "com.roadcraft.taxidrive", "com.roadcraft.policedrive",
    "com.roadcraft.tractordrive"};
inline constexpr std::string_view kShareMessage =
    "Drive with me! https://play.google.com/store/apps/details?id=com.roadcraft.drive";

} // namespace scenes::menu_layout
