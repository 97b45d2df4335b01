#pragma once
// The consent component: wraps the primary network's consent form. On its
// first frame it refreshes the consent information (debug geography inside the
// EEA, the configured test devices) and, when a form is available, loads one.
// `loadform` (the menu's consent button) loads a fresh form and shows the one
// an earlier load stored. A form that has not loaded is not shown.
#include "adnet/ConsentService.h"
#include "engine/Behaviour.h"
#include "engine/SessionInstance.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ads {

class GDPRScript : public engine::BehaviourOf<GDPRScript> {
public:
    static constexpr std::string_view kTypeName = "GDPRScript";
    static void describe(engine::TypeBuilder<GDPRScript>& type);

    static const engine::SessionInstance<GDPRScript> instance;

    // Devices that receive the debug geography; scene configuration.
    std::vector<std::string> testDeviceIds;

    void start() override;

    void loadform();

private:
    // Loads a fresh form; it replaces the stored one and is shown at once while
    // consent is still required.
    void LoadForm();
    void OnFormDismissed(const std::optional<adnet::AdError>& error);
    adnet::ConsentService* consent() const;

    std::shared_ptr<adnet::ConsentForm> consentForm_;
};

} // namespace ads
