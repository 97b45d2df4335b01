#pragma once
// What the ad networks have on screen, as a front end sees it: the banners to
// draw, the full-screen ad or consent form that holds the screen, and the
// viewer's answers passed back. Main thread only.
#include "adnet/AdSlot.h"
#include "adnet/AdTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace adnet {

struct ScreenBanner {
    AdSlot slot;
    AdSize size;
    AdPosition position;
    bool loaded;       // an ad has arrived; before that the place is empty
    std::string label; // e.g. "Test ad: 320x50"
};

struct ScreenFullScreenAd {
    AdSlot slot;
    std::string title; // e.g. "Test ad: rewarded"
    bool pays;
    double secondsLeft; // of the countdown; 0 once it has run out
    bool rewardEarned;
};

struct ScreenConsentForm {
    std::string title;
    std::string message;
};

class AdScreen {
public:
    virtual ~AdScreen() = default;

    // Shown (neither hidden nor destroyed) banners, loaded or not, oldest first.
    virtual std::vector<ScreenBanner> banners() const = 0;
    virtual std::optional<ScreenFullScreenAd> fullScreen() const = 0;
    // The full-screen ad's close button.
    virtual void closeFullScreen() = 0;
    virtual std::optional<ScreenConsentForm> consentForm() const = 0;
    virtual void answerConsentForm() = 0;
};

} // namespace adnet
