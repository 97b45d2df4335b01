/*
 * Refreshes the consent information at start, then keeps a consent form in consentForm_ for
 * showing. Answers come back through callbacks that hold a Ref to the component and do nothing
 * once it is gone. A loaded form opens by itself only while consent is required; otherwise it
 * waits for loadform. A dismissal without error starts the next load, so the cycle runs until an
 * error stops it.
 */
#include "ads/GDPRScript.h"

#include "adnet/AdNetworks.h"
#include "engine/Runtime.h"

namespace ads {

const engine::SessionInstance<GDPRScript> GDPRScript::instance;

void GDPRScript::describe(engine::TypeBuilder<GDPRScript>& type) { type.op("loadform", &GDPRScript::loadform); }

void GDPRScript::start() {
    instance(runtime()) = this;
    adnet::ConsentService* service = consent();
    if (!service) return;
    adnet::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    parameters.debugSettings.geography = adnet::DebugGeography::Eea;
    parameters.debugSettings.testDeviceIds = testDeviceIds;
    const engine::Ref<GDPRScript> self(this);
    service->requestConsentInfoUpdate(parameters, [self](const std::optional<adnet::AdError>& error) {
        GDPRScript* script = self.get();
        if (!script) return;
        // A failed update ends the start sequence: no form is loaded until loadform asks for one.
        if (error) {
            script->runtime().log().error("Consent information update failed: " + error->toString());
            return;
        }
        if (adnet::ConsentService* s = script->consent(); s && s->isConsentFormAvailable()) script->LoadForm();
    });
}

void GDPRScript::loadform() {
    LoadForm();
    // The form an earlier load stored; the fresh one replaces it when it arrives.
    if (consentForm_) {
        const engine::Ref<GDPRScript> self(this);
        consentForm_->show([self](const std::optional<adnet::AdError>& error) {
            if (self) self->OnFormDismissed(error);
        });
    }
}

void GDPRScript::LoadForm() {
    adnet::ConsentService* service = consent();
    if (!service) return;
    const engine::Ref<GDPRScript> self(this);
    service->loadForm([self](std::shared_ptr<adnet::ConsentForm> form, const std::optional<adnet::AdError>& error) {
        GDPRScript* script = self.get();
        if (!script) return;
        // Returning before the assignment keeps the form an earlier load stored, so loadform can
        // still show it.
        if (error) {
            script->runtime().log().error("Consent form failed to load: " + error->toString());
            return;
        }
        script->consentForm_ = std::move(form);
        const adnet::ConsentService* s = script->consent();
        // A dismissal leads back here through LoadForm, so while the status stays Required the
        // fresh form opens again at once.
        if (script->consentForm_ && s && s->consentStatus() == adnet::ConsentStatus::Required)
            script->consentForm_->show([self](const std::optional<adnet::AdError>& dismissError) {
                if (self) self->OnFormDismissed(dismissError);
            });
    });
}

void GDPRScript::OnFormDismissed(const std::optional<adnet::AdError>& error) {
    // No reload after a failed show: consentForm_ keeps its form until a later load replaces it.
    if (error) {
        runtime().log().error("Consent form failed to show: " + error->toString());
        return;
    }
    // A form shows once: have a fresh one ready for the next time.
    LoadForm();
}

// Looked up afresh on each call and null without an AdNetworks system, so callers test the result
// before using it.
adnet::ConsentService* GDPRScript::consent() const {
    auto* networks = runtime().system<adnet::AdNetworks>();
    return networks ? &networks->primary().consent() : nullptr;
}

} // namespace ads
