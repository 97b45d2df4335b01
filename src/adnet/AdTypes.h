#pragma once
// Values that travel between the game and the primary ad network.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace adnet {

// An error of any call of the primary network (loads, shows, consent).
struct AdError {
    int code = 0;
    std::string message;

    // The form the game writes to its log: "Code: 3, Message: No fill."
    std::string toString() const;
    friend bool operator==(const AdError&, const AdError&) = default;
};

// What an impression earned, as the network reports it.
struct AdValue {
    std::int64_t micros = 0; // in millionths of the currency unit
    std::string currency;    // ISO 4217 code, e.g. "USD"
};

// What a paying format grants the player once it has been watched.
struct Reward {
    double amount = 0.0;
    std::string type;
};

// Where a loaded ad came from; the game only logs it.
struct ResponseInfo {
    std::string responseId;
    std::string adSourceName;
    std::string adUnitId;

    std::string toString() const;
    friend bool operator==(const ResponseInfo&, const ResponseInfo&) = default;
};

// Targeting of one load; the game sends empty requests.
struct AdRequest {
    std::vector<std::string> keywords;
};

enum class AdPosition { Top, TopLeft, BottomLeft };

// A banner's size in the network's density-independent units.
struct AdSize {
    enum class Kind { Standard, MediumRectangle, AnchoredAdaptive };
    // Asks PrimaryNetwork::anchoredAdaptiveBannerSize for the whole screen width.
    static constexpr int FullWidth = -1;

    int width = 0;
    int height = 0;
    Kind kind = Kind::Standard;

    static constexpr AdSize banner() { return {320, 50, Kind::Standard}; }
    static constexpr AdSize mediumRectangle() { return {300, 250, Kind::MediumRectangle}; }
    friend constexpr bool operator==(const AdSize&, const AdSize&) = default;
};

enum class AppState { Background, Foreground };

// "Background" or "Foreground", as the game logs a state change.
constexpr std::string_view appStateName(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

} // namespace adnet
