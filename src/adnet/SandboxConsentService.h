#pragma once
// The sandbox's consent service; every answer arrives at the next drain.
//   update: `consent update ok` → success, after which the status reads
//           Required or NotRequired (`consent required yes|no`; an Obtained
//           consent stays Obtained) and isConsentFormAvailable() follows
//           `consent form available|unavailable`; `… error` → an error, the
//           state unchanged. The request's parameters are kept for inspection;
//           the script alone decides the answer.
//   loadForm: `consent form load ok` → a form, `… error` → an error.
//   form.show: `consent dismiss ok` → dismissed without error (a Required
//           status becomes Obtained), `… error` → an error. A form shows once.
// A shown form reports its dismissal even if its caller has let go of it:
// the form is on screen. On an interactive screen the first show of a form
// waits for the viewer's answer (SandboxScreen.h).
#include "adnet/ConsentService.h"
#include "adnet/SandboxContext.h"

#include <memory>
#include <optional>

namespace adnet {

class SandboxConsentService final : public ConsentService, public std::enable_shared_from_this<SandboxConsentService> {
public:
    explicit SandboxConsentService(std::shared_ptr<SandboxContext> context);

    void requestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentCallback onUpdated) override;
    bool isConsentFormAvailable() const override { return formAvailable_; }
    ConsentStatus consentStatus() const override { return status_; }
    void loadForm(ConsentFormCallback onLoaded) override;

    const std::optional<ConsentRequestParameters>& lastRequest() const { return lastRequest_; }

private:
    class Form;

    std::shared_ptr<SandboxContext> context_;
    std::optional<ConsentRequestParameters> lastRequest_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool formAvailable_ = false;
};

} // namespace adnet
