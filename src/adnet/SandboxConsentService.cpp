/*
 * Answers consent requests from the script, queueing each answer on the worker so that no callback
 * runs inside the call that asked. The status changes in two places: a successful update sets it,
 * and a form's successful dismissal raises it through a weak link back to the service. Updates and
 * form loads go unanswered if the service is gone by then, whereas a dismissal is still reported.
 */
#include "adnet/SandboxConsentService.h"

#include "adnet/SandboxScreen.h"
#include "adnet/SandboxValues.h"

namespace adnet {

class SandboxConsentService::Form final : public ConsentForm {
public:
    Form(std::shared_ptr<SandboxContext> context, std::weak_ptr<SandboxConsentService> service)
        : context_(std::move(context)), service_(std::move(service)) {}

    void show(ConsentCallback onDismissed) override {
        // The first show takes its result from the script; a later one fails whatever the script
        // says. With dismissal set to ok, the first show reports no error and the second reports
        // kConsentFormUsedError.
        const bool firstShow = !used_;
        const bool dismissOk = firstShow && context_->script->consent().dismissOk;
        const AdError& error = firstShow ? sandbox::kConsentDismissError : sandbox::kConsentFormUsedError;
        used_ = true;
        // The task copies the error and the callback and holds nothing of the form, so the form
        // may be freed before the task runs.
        auto dismissal = [service = service_, dismissOk, error, onDismissed = std::move(onDismissed)] {
            if (dismissOk) {
                // The status is read at the dismissal, not at the show. Any status other than
                // Required is left as it is.
                if (auto s = service.lock(); s && s->status_ == ConsentStatus::Required)
                    s->status_ = ConsentStatus::Obtained;
            }
            if (dismissOk)
                fire(onDismissed, std::nullopt);
            else
                fire(onDismissed, std::optional(error));
        };
        // A viewer answers the form; without one it dismisses itself at once.
        if (firstShow && context_->screen && context_->screen->interactive())
            context_->screen->putUpConsentForm(std::move(dismissal));
        else
            context_->worker->schedule(0, std::move(dismissal));
    }

private:
    std::shared_ptr<SandboxContext> context_;
    std::weak_ptr<SandboxConsentService> service_;
    bool used_ = false;
};

SandboxConsentService::SandboxConsentService(std::shared_ptr<SandboxContext> context) : context_(std::move(context)) {}

void SandboxConsentService::requestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                                     ConsentCallback onUpdated) {
    lastRequest_ = parameters;
    // Copied at the call, so a script changed before the drain does not alter this answer.
    const ConsentSetting setting = context_->script->consent();
    context_->worker->schedule(0, [weak = weak_from_this(), setting, onUpdated = std::move(onUpdated)] {
        const auto self = weak.lock();
        if (!self) return;
        if (!setting.updateOk) {
            fire(onUpdated, std::optional(sandbox::kConsentUpdateError));
            return;
        }
        // Consent once obtained survives later updates, even one whose setting says that none is
        // required.
        if (self->status_ != ConsentStatus::Obtained)
            self->status_ = setting.required ? ConsentStatus::Required : ConsentStatus::NotRequired;
        self->formAvailable_ = setting.formAvailable;
        fire(onUpdated, std::nullopt);
    });
}

void SandboxConsentService::loadForm(ConsentFormCallback onLoaded) {
    // Only the form load setting counts here; formAvailable_ is not consulted.
    const bool ok = context_->script->consent().formLoadOk;
    context_->worker->schedule(0, [weak = weak_from_this(), ok, onLoaded = std::move(onLoaded)] {
        const auto self = weak.lock();
        if (!self) return;
        if (ok)
            fire(onLoaded, std::shared_ptr<ConsentForm>(std::make_shared<Form>(self->context_, weak)), std::nullopt);
        else
            fire(onLoaded, std::shared_ptr<ConsentForm>(), std::optional(sandbox::kConsentFormLoadError));
    });
}

} // namespace adnet
