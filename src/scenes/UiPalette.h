#pragma once
// The UI's colours: a dark blue-grey interface with one warm accent for the
// button that moves the player on (PLAY, next level, select, resume, OK),
// green for success, red for failure and danger, violet for ad rewards. Every
// full-screen panel has a card colour of its own, so that a screenshot shows
// which panel is up. Text is light on dark fills and dark on the light ones.
#include "engine/UiRect.h"

#include <algorithm>
#include <cmath>

namespace scenes::palette {

using engine::Vec4;

// Text.
inline constexpr Vec4 kText{0.96f, 0.97f, 0.99f, 1.0f};
inline constexpr Vec4 kTextDark{0.11f, 0.08f, 0.04f, 1.0f};

// Buttons.
inline constexpr Vec4 kButton{0.22f, 0.29f, 0.40f, 1.0f};         // ordinary: blue-grey
inline constexpr Vec4 kButtonAccent{1.00f, 0.62f, 0.16f, 1.0f};   // the primary one: warm amber
inline constexpr Vec4 kButtonPositive{0.16f, 0.55f, 0.31f, 1.0f}; // green
inline constexpr Vec4 kButtonDanger{0.76f, 0.20f, 0.20f, 1.0f};   // red
inline constexpr Vec4 kButtonReward{0.50f, 0.30f, 0.78f, 1.0f};   // watch an ad for something: violet
inline constexpr Vec4 kTile{0.26f, 0.33f, 0.46f, 1.0f};           // small tiles (other titles)
inline constexpr Vec4 kPromoStrip{0.08f, 0.10f, 0.15f, 0.86f};    // the tray of the other titles
inline constexpr Vec4 kIcon{0.12f, 0.16f, 0.24f, 0.94f};          // small corner buttons over the 3D view
inline constexpr Vec4 kLockedOverlay{0.05f, 0.07f, 0.12f, 0.62f}; // over a flag still to unlock
inline constexpr Vec4 kChequerInk{0.06f, 0.06f, 0.06f, 1.0f};     // the chequered flag's black squares

// Backdrops and covers.
inline constexpr Vec4 kBackdrop{0.02f, 0.04f, 0.08f, 0.72f};      // dims what lies under a full-screen panel
inline constexpr Vec4 kBackdropLight{0.02f, 0.04f, 0.08f, 0.22f}; // the vehicle on show must stay in view
inline constexpr Vec4 kCover{0.06f, 0.08f, 0.13f, 1.0f};          // loading covers hide everything
inline constexpr Vec4 kCardTitle{0.0f, 0.0f, 0.0f, 0.0f};         // titles sit on their card's colour
inline constexpr Vec4 kBannerBg{0.10f, 0.12f, 0.17f, 0.95f};      // behind a banner ad's place

// Menu cards.
inline constexpr Vec4 kSettingsCard{0.18f, 0.24f, 0.46f, 1.0f};  // steel blue
inline constexpr Vec4 kExitCard{0.42f, 0.12f, 0.14f, 1.0f};      // maroon
inline constexpr Vec4 kVehiclesCard{0.11f, 0.15f, 0.22f, 0.96f}; // near-black bar under the vehicle
inline constexpr Vec4 kFlagsBar{0.18f, 0.23f, 0.32f, 1.0f};      // the flag tiles' tray on that bar
inline constexpr Vec4 kVehicleInfo{0.11f, 0.15f, 0.22f, 0.88f};  // the vehicle's name plate
inline constexpr Vec4 kLockNote{0.55f, 0.14f, 0.14f, 0.94f};     // "reach level N to unlock"
inline constexpr Vec4 kLevelsCard{0.06f, 0.36f, 0.34f, 1.0f};    // teal
inline constexpr Vec4 kLevelGrid{0.04f, 0.26f, 0.25f, 1.0f};     // the level buttons' tray
inline constexpr Vec4 kLevelButton{0.93f, 0.95f, 0.97f, 1.0f};   // light tiles, dark numbers
inline constexpr Vec4 kRewardsCard{0.28f, 0.11f, 0.36f, 1.0f};   // plum
inline constexpr Vec4 kProgress{0.16f, 0.06f, 0.22f, 1.0f};      // "n / target" plates on it
inline constexpr Vec4 kMenuClaimCard{0.14f, 0.44f, 0.18f, 1.0f}; // forest green

// Gameplay cards and the driving view.
inline constexpr Vec4 kHud{0.08f, 0.11f, 0.17f, 0.80f}; // the level number's plate
inline constexpr Vec4 kGold{0.96f, 0.76f, 0.18f, 1.0f}; // the medals
inline constexpr Vec4 kSilver{0.76f, 0.78f, 0.82f, 1.0f};
inline constexpr Vec4 kBronze{0.80f, 0.50f, 0.24f, 1.0f};
inline constexpr Vec4 kTutorialCard{0.12f, 0.19f, 0.30f, 0.95f};   // navy
inline constexpr Vec4 kCrash{0.80f, 0.12f, 0.10f, 0.95f};          // the crash picture
inline constexpr Vec4 kCompleteCard{0.12f, 0.47f, 0.26f, 1.0f};    // green
inline constexpr Vec4 kFailedCard{0.58f, 0.13f, 0.13f, 1.0f};      // red
inline constexpr Vec4 kPauseCard{0.26f, 0.30f, 0.38f, 1.0f};       // slate
inline constexpr Vec4 kRateUsCard{0.13f, 0.33f, 0.62f, 1.0f};      // bright blue
inline constexpr Vec4 kOfferCard{0.20f, 0.20f, 0.52f, 1.0f};       // indigo
inline constexpr Vec4 kGameClaimCard{0.55f, 0.14f, 0.40f, 1.0f};   // rose
inline constexpr Vec4 kDoubleClaimCard{0.05f, 0.40f, 0.48f, 1.0f}; // deep cyan

// Relative luminance of a colour (sRGB, alpha ignored).
inline float luminance(Vec4 c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
// Contrast ratio of two colours, 1 (none) to 21 (black on white).
inline float contrast(Vec4 a, Vec4 b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// The text colour that reads best on `fill`.
inline Vec4 textOn(Vec4 fill) { return contrast(kText, fill) >= contrast(kTextDark, fill) ? kText : kTextDark; }

} // namespace scenes::palette
