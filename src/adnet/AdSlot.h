#pragma once
// The sandbox's slots: one per placement of the two networks, named as scenario
// scripts and trace lines write them. The sandbox scripts load and show outcomes
// per slot.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace adnet {

enum class AdSlot {
    PrimaryBanner,      // the standard banner, top left
    PrimaryAbBanner,    // the anchored adaptive banner, top
    PrimaryLargeBanner, // the medium rectangle, bottom left
    PrimaryInterstitial,
    PrimaryRewarded,
    PrimaryRewardedInterstitial,
    PrimaryAppOpen,
    SecondaryInterstitial,
    SecondaryRewarded,
};

inline constexpr std::size_t kAdSlotCount = 9;

inline constexpr std::array<std::string_view, kAdSlotCount> kAdSlotNames{
    "primary.banner",       "primary.abbanner",       "primary.largebanner",
    "primary.interstitial", "primary.rewarded",       "primary.rewarded_interstitial",
    "primary.app_open",     "secondary.interstitial", "secondary.rewarded",
};

constexpr std::string_view slotName(AdSlot slot) { return kAdSlotNames[static_cast<std::size_t>(slot)]; }

constexpr std::optional<AdSlot> parseAdSlot(std::string_view text) {
    for (std::size_t i = 0; i < kAdSlotCount; ++i)
        if (kAdSlotNames[i] == text) return static_cast<AdSlot>(i);
    return std::nullopt;
}

} // namespace adnet
