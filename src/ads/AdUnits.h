#pragma once
// The primary network's ad unit identifiers, one per format, and the
// identifiers the network publishes for test mode: they serve test ads to any
// application and never count as real traffic.
#include <string_view>

namespace ads {

struct AdUnits {
    std::string_view app;
    std::string_view banner;
    std::string_view abBanner;
    std::string_view largeBanner;
    std::string_view interstitial;
    std::string_view rewarded;
    std::string_view rewardedInterstitial;
    std::string_view appOpen;
};

// The network has one test banner unit, whatever the size.
inline constexpr AdUnits kTestAdUnits{
    .app = "ca-app-pub-3940256099942544~3347511713",
    .banner = "ca-app-pub-3940256099942544/6300978111",
    .abBanner = "ca-app-pub-3940256099942544/6300978111",
    .largeBanner = "ca-app-pub-3940256099942544/6300978111",
    .interstitial = "ca-app-pub-3940256099942544/1033173712",
    .rewarded = "ca-app-pub-3940256099942544/5224354917",
    .rewardedInterstitial = "ca-app-pub-3940256099942544/5354046379",
    .appOpen = "ca-app-pub-3940256099942544/3419835294",
};

} // namespace ads
