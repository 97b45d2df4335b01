// The consent component: the update on its first frame, and loadform, which
// loads a fresh form and shows the one stored before.
#include "AdsWorld.h"

#include "ads/GDPRScript.h"

namespace ads::test {
namespace {

TEST_F(AdsTest, TheFirstFrameAsksForAnUpdateFromTheEeaAndLoadsTheForm) {
    startInMenu(3);
    ASSERT_TRUE(GDPRScript::instance(rt));
    const auto& request = sandbox.primary().consent().lastRequest();
    ASSERT_TRUE(request.has_value());
    EXPECT_FALSE(request->tagForUnderAgeOfConsent);
    EXPECT_EQ(request->debugSettings.geography, adnet::DebugGeography::Eea);
    // Not required: loaded and stored, not shown. loadform shows the stored
    // form (its dismissal reports the error scripted here) and loads a fresh
    // one, which replaces it: the second call shows a form not shown before.
    script().setConsentDismiss(false);
    mark();
    for (int press = 0; press < 2; ++press) {
        GDPRScript::instance(rt)->loadform();
        frames(2);
    }
    const LogLine dismissed = error("Consent form failed to show: Code: 4, Message: Consent form failed to show.");
    EXPECT_EQ(logSinceMark(), (std::vector<LogLine>{dismissed, dismissed}));
}

TEST_F(AdsTest, AFormLoadedWhileConsentIsRequiredIsShownAtOnce) {
    script().setConsentRequired(true);
    startInMenu(5); // update, load, show and dismissal, a frame each
    EXPECT_EQ(sandbox.primary().consent().consentStatus(), adnet::ConsentStatus::Obtained);
}

TEST_F(AdsTest, ConsentErrorsAreLoggedAndNothingIsShown) {
    script().setConsentUpdate(false);
    startInMenu(3);
    EXPECT_EQ(logged("Consent information update failed: Code: 2, Message: Consent information update failed."), 1);
    script().setConsentFormLoad(false);
    mark();
    GDPRScript::instance(rt)->loadform(); // nothing stored yet: nothing to show
    frames(2);
    EXPECT_EQ(logSinceMark(), std::vector<LogLine>{error("Consent form failed to load: Code: 3, Message: Consent form "
                                                         "failed to load.")});
}

} // namespace
} // namespace ads::test
