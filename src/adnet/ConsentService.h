#pragma once
// The primary network's user-consent service: it keeps the consent information,
// which an update request refreshes, and loads the consent form that asks the
// user. Every callback runs on the main thread.
#include "adnet/AdTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace adnet {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class DebugGeography { Disabled, Eea, NotEea };

struct ConsentDebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings debugSettings;
};

// Ends with an error, or with none on success.
using ConsentCallback = std::function<void(std::optional<AdError> error)>;

class ConsentForm {
public:
    ConsentForm() = default;
    ConsentForm(const ConsentForm&) = delete;
    ConsentForm& operator=(const ConsentForm&) = delete;
    virtual ~ConsentForm() = default;

    // `onDismissed` runs when the user has closed the form (or it failed to
    // show). A form is shown once; load a fresh one for the next time.
    virtual void show(ConsentCallback onDismissed) = 0;
};

using ConsentFormCallback = std::function<void(std::shared_ptr<ConsentForm> form, std::optional<AdError> error)>;

class ConsentService {
public:
    ConsentService() = default;
    ConsentService(const ConsentService&) = delete;
    ConsentService& operator=(const ConsentService&) = delete;
    virtual ~ConsentService() = default;

    virtual void requestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentCallback onUpdated) = 0;
    // As of the last successful update: false and Unknown before any.
    virtual bool isConsentFormAvailable() const = 0;
    virtual ConsentStatus consentStatus() const = 0;
    // Ends with a form or with an error.
    virtual void loadForm(ConsentFormCallback onLoaded) = 0;
};

} // namespace adnet
