#pragma once
// The app store's pages the game opens: a title's details page and the
// publisher's page, under the store address the scene configures.
#include <string>
#include <string_view>

namespace core {

inline constexpr std::string_view kStoreAddress = "https://play.google.com";

inline std::string storeDetailsPage(std::string_view storeAddress, std::string_view appId) {
    return std::string(storeAddress) + "/store/apps/details?id=" + std::string(appId);
}

inline std::string storeDeveloperPage(std::string_view storeAddress, std::string_view developerId) {
    return std::string(storeAddress) + "/store/apps/developer?id=" + std::string(developerId);
}

} // namespace core
