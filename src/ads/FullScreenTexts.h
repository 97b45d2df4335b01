#pragma once
// The fixed log lines of the primary network's four full-screen formats, one
// record a format, in the order of the format's life cycle. The lines differ
// in more than the format's name (the app-open ad's empty load has two blanks
// before "null"), so each is written out in full.
#include <string_view>

namespace ads {

struct FullScreenTexts {
    std::string_view loading;
    std::string_view loadFailed; // followed by the error's text (error level)
    std::string_view loadEmpty;  // a load with neither ad nor error (error level)
    std::string_view loaded;     // followed by the response information
    std::string_view showing;    // where the format logs its show; empty: it does not
    std::string_view notReady;   // error level
    std::string_view paid;       // {0} value, {1} currency
    std::string_view impression;
    std::string_view clicked;
    std::string_view opened;
    std::string_view closed;
    std::string_view openFailed; // followed by the error's text (error level)
    std::string_view destroying;
};

inline constexpr FullScreenTexts kInterstitialTexts{
    .loading = "Loading interstitial ad.",
    .loadFailed = "Interstitial ad failed to load an ad with error : ",
    .loadEmpty = "Unexpected error: Interstitial load event fired with null ad and null error.",
    .loaded = "Interstitial ad loaded with response : ",
    .showing = "Showing interstitial ad.",
    .notReady = "Interstitial ad is not ready yet.",
    .paid = "Interstitial ad paid {0} {1}.",
    .impression = "Interstitial ad recorded an impression.",
    .clicked = "Interstitial ad was clicked.",
    .opened = "Interstitial ad full screen content opened.",
    .closed = "Interstitial ad full screen content closed.",
    .openFailed = "Interstitial ad failed to open full screen content with error : ",
    .destroying = "Destroying interstitial ad.",
};

inline constexpr FullScreenTexts kRewardedTexts{
    .loading = "Loading rewarded ad.",
    .loadFailed = "Rewarded ad failed to load an ad with error : ",
    .loadEmpty = "Unexpected error: Rewarded load event fired with null ad and null error.",
    .loaded = "Rewarded ad loaded with response : ",
    .showing = "Showing rewarded ad.",
    .notReady = "Rewarded ad is not ready yet.",
    .paid = "Rewarded ad paid {0} {1}.",
    .impression = "Rewarded ad recorded an impression.",
    .clicked = "Rewarded ad was clicked.",
    .opened = "Rewarded ad full screen content opened.",
    .closed = "Rewarded ad full screen content closed.",
    .openFailed = "Rewarded ad failed to open full screen content with error : ",
    .destroying = "Destroying rewarded ad.",
};

inline constexpr FullScreenTexts kRewardedInterstitialTexts{
    .loading = "Loading rewarded interstitial ad.",
    .loadFailed = "Rewarded interstitial ad failed to load an ad with error : ",
    .loadEmpty = "Unexpected error: Rewarded interstitial load event fired with null ad and null error.",
    .loaded = "Rewarded interstitial ad loaded with response : ",
    .showing = "",
    .notReady = "Rewarded interstitial ad is not ready yet.",
    .paid = "Rewarded interstitial ad paid {0} {1}.",
    .impression = "Rewarded interstitial ad recorded an impression.",
    .clicked = "Rewarded interstitial ad was clicked.",
    .opened = "Rewarded interstitial ad full screen content opened.",
    .closed = "Rewarded interstitial ad full screen content closed.",
    .openFailed = "Rewarded interstitial ad failed to open full screen content with error : ",
    .destroying = "Destroying rewarded interstitial ad.",
};

inline constexpr FullScreenTexts kAppOpenTexts{
    .loading = "Loading app open ad.",
    .loadFailed = "App open ad failed to load an ad with error : ",
    .loadEmpty = "Unexpected error: App open ad load event fired with  null ad and null error.",
    .loaded = "App open ad loaded with response : ",
    .showing = "Showing app open ad.",
    .notReady = "App open ad is not ready yet.",
    .paid = "App open ad paid {0} {1}.",
    .impression = "App open ad recorded an impression.",
    .clicked = "App open ad was clicked.",
    .opened = "App open ad full screen content opened.",
    .closed = "App open ad full screen content closed.",
    .openFailed = "App open ad failed to open full screen content with error : ",
    .destroying = "Destroying app open ad.",
};

} // namespace ads
