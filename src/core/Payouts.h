#pragma once
// Every amount of Cash the game pays, and the texts that announce them, in
// one table: a text is made from its amount, so the two cannot disagree.
#include <fmt/format.h>
#include <array>
#include <cstdint>
#include <string>

namespace core::payouts {

// The menu: a payout with no counter panel open, and counter rewards 1 to 5.
inline constexpr std::int32_t kMenuPlain = 300;
inline constexpr std::array<std::int32_t, 5> kMenuCounters{1500, 2500, 4000, 6000, 11000};
// The gameplay scene's gift: reward kind 3, and the double reward's default (kind 5).
inline constexpr std::int32_t kGamePlayCoins = 500;
inline constexpr std::int32_t kGamePlayDouble = 1000;
// A rewarded interstitial shown while no reward was asked for.
inline constexpr std::int32_t kRewardedInterstitial = 100;

inline std::string menuClaimText(std::int32_t cash) { return fmt::format("You earned {} cash!", cash); }
inline std::string coinsClaimText(std::int32_t cash) { return fmt::format("You got {} cash!", cash); }
inline std::string doubleClaimText(std::int32_t cash) { return fmt::format("Double reward: {} cash!", cash); }
inline std::string coinsOfferLabel(std::int32_t cash) { return fmt::format("{} cash", cash); }

} // namespace core::payouts
