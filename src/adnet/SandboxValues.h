#pragma once
// The fixed values the sandbox networks report, for tests and scenario authors.
#include "adnet/AdTypes.h"

#include <string_view>

namespace adnet::sandbox {

// Every impression pays this, banners included.
inline const AdValue kPaidValue{1000, "USD"};
// What the paying formats grant when a show completes.
inline const Reward kReward{10.0, "coins"};
inline constexpr std::string_view kAdSourceName = "Sandbox";

// Primary network.
inline const AdError kLoadError{3, "No fill."};
inline const AdError kShowError{0, "The ad failed to show."};
inline const AdError kAlreadyShownError{1, "The ad has already been shown."};
inline const AdError kConsentUpdateError{2, "Consent information update failed."};
inline const AdError kConsentFormLoadError{3, "Consent form failed to load."};
inline const AdError kConsentDismissError{4, "Consent form failed to show."};
inline const AdError kConsentFormUsedError{5, "The consent form has already been shown."};

// Secondary network messages.
inline constexpr std::string_view kInitFailedMessage = "Initialization failed.";
inline constexpr std::string_view kNotInitializedMessage = "The network is not initialized.";
inline constexpr std::string_view kLoadErrorMessage = "Internal error.";
inline constexpr std::string_view kNoFillMessage = "No fill.";
inline constexpr std::string_view kUnknownPlacementMessage = "Unknown placement.";
inline constexpr std::string_view kNotReadyMessage = "Placement is not ready.";
inline constexpr std::string_view kShowErrorMessage = "The video player failed.";

} // namespace adnet::sandbox
