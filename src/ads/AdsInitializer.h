#pragma once
// Initialises the secondary network on its creation and starts both wrappers'
// first loads at once, without waiting for the initialisation: both wrappers
// must have been created (and set their `instance`) before it.
#include "adnet/SecondaryNetwork.h"
#include "engine/Behaviour.h"

#include <string>
#include <string_view>

namespace ads {

class AdsInitializer : public engine::BehaviourOf<AdsInitializer> {
public:
    static constexpr std::string_view kTypeName = "AdsInitializer";
    static void describe(engine::TypeBuilder<AdsInitializer>& type);

    void awake() override;

    void InitializeAds();

    // The initialisation listener: log only, no retry.
    void OnInitializationComplete();
    void OnInitializationFailed(adnet::SecondaryError error, const std::string& message);

private:
    std::string _androidGameId; // scene configuration
    std::string _iOSGameId;     // scene configuration; the Android identifier is always used
    bool _testMode = true;
    std::string _gameId;
};

} // namespace ads
