// The primary sandbox's consent service as the consent component drives it.
#include "SandboxHost.h"

namespace adnet::test {
namespace {

// Turns a callback's optional error into log text; no error reads "ok".
std::string text(const std::optional<AdError>& error) { return error ? error->toString() : "ok"; }

TEST(Consent, UpdateFollowsTheScript) {
    struct Case {
        bool updateOk, required, formAvailable;
        std::string result;
        ConsentStatus status;
        bool available;
    };
    // The third case scripts a required consent and an available form, yet the failed update
    // leaves the status Unknown and the form unavailable: a failure passes none of the script's
    // answers on.
    const Case cases[] = {
        {true, false, true, "1 update ok", ConsentStatus::NotRequired, true},
        {true, true, false, "1 update ok", ConsentStatus::Required, false},
        {false, true, true, "1 update Code: 2, Message: Consent information update failed.", ConsentStatus::Unknown,
         false},
    };
    for (const auto& c : cases) {
        SandboxHost host;
        host.script().setConsentUpdate(c.updateOk);
        host.script().setConsentRequired(c.required);
        host.script().setConsentFormAvailable(c.formAvailable);
        auto& consent = host.primary().consent();
        ConsentRequestParameters parameters;
        // Set only to be read back through lastRequest() below, which shows that the parameters
        // reach the service unchanged.
        parameters.debugSettings = {DebugGeography::Eea, {"device-1"}};
        consent.requestConsentInfoUpdate(parameters, [&](auto error) { host.record("update " + text(error)); });
        EXPECT_EQ(consent.consentStatus(), ConsentStatus::Unknown) << "nothing changes before the answer";
        host.frame();
        EXPECT_EQ(host.log, Log{c.result});
        EXPECT_EQ(consent.consentStatus(), c.status);
        EXPECT_EQ(consent.isConsentFormAvailable(), c.available);
        // ASSERT rather than EXPECT, because the next lines dereference the request.
        ASSERT_TRUE(consent.lastRequest());
        // Never set by this test, so this checks the default.
        EXPECT_FALSE(consent.lastRequest()->tagForUnderAgeOfConsent);
        EXPECT_EQ(consent.lastRequest()->debugSettings.geography, DebugGeography::Eea);
        EXPECT_EQ(consent.lastRequest()->debugSettings.testDeviceIds, std::vector<std::string>{"device-1"});
    }
}

TEST(Consent, FormLoadsShowsOnceAndObtainsConsent) {
    SandboxHost host;
    host.script().setConsentRequired(true);
    auto& consent = host.primary().consent();
    // The form is asked for before the update has been answered. Both are settled in frame 1,
    // which is why a single frame is enough below.
    consent.requestConsentInfoUpdate({}, [](auto) {});
    std::shared_ptr<ConsentForm> form;
    consent.loadForm([&](auto loaded, auto error) {
        host.record("load " + text(error));
        form = std::move(loaded);
    });
    host.frame();
    ASSERT_TRUE(form);
    form->show([&](auto error) { host.record("dismiss " + text(error)); });
    // Asked for in the same frame as the first show. Both answers come in frame 2, in call order:
    // the first dismisses normally, the second gets the error with code 5.
    form->show([&](auto error) { host.record("again " + text(error)); });
    form.reset(); // the form on screen still reports its dismissal
    host.frame();
    EXPECT_EQ(host.log,
              (Log{"1 load ok", "2 dismiss ok", "2 again Code: 5, Message: The consent form has already been shown."}));
    EXPECT_EQ(consent.consentStatus(), ConsentStatus::Obtained);
    // The script still says that consent is required, so this update would put the status back to
    // Required if it overwrote an obtained consent.
    consent.requestConsentInfoUpdate({}, [](auto) {});
    host.frame();
    EXPECT_EQ(consent.consentStatus(), ConsentStatus::Obtained) << "an obtained consent stays obtained";
}

TEST(Consent, FormLoadAndDismissErrors) {
    SandboxHost host;
    host.script().setConsentRequired(true);
    auto& consent = host.primary().consent();
    consent.requestConsentInfoUpdate({}, [](auto) {});
    // The setting is switched off for the first load and on again before the second, with no frame
    // in between. The first still fails and the second still delivers a form, so each load uses
    // the value in force when it was called.
    host.script().setConsentFormLoad(false);
    consent.loadForm(
        [&](auto loaded, auto error) { host.record(fmt::format("load {} {}", text(error), loaded != nullptr)); });
    host.script().setConsentFormLoad(true);
    // Set before show(), so the form reports an error on dismissal.
    host.script().setConsentDismiss(false);
    std::shared_ptr<ConsentForm> form;
    consent.loadForm([&](auto loaded, auto) { form = std::move(loaded); });
    host.frame();
    form->show([&](auto error) { host.record("dismiss " + text(error)); });
    host.frame();
    EXPECT_EQ(host.log, (Log{"1 load Code: 3, Message: Consent form failed to load. false",
                             "2 dismiss Code: 4, Message: Consent form failed to show."}));
    // A failed dismissal does not count as an answer, so the status stays where the update put it.
    EXPECT_EQ(consent.consentStatus(), ConsentStatus::Required);
}

} // namespace
} // namespace adnet::test
