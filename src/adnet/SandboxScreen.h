#pragma once
// What the sandbox networks have on screen, for a front end that draws it and
// passes the viewer's input back. Off by default: headless runs and scenarios
// never switch it on, and then every show ends by the script, unchanged.
//
// Interactive (setInteractive(true), read at each show call): a full-screen
// show whose setting is complete or skip opens as usual (opened, impression,
// paid at the next drain) and then stays up until its viewer closes it. A
// paying format (rewarded, rewarded interstitial, the secondary rewarded
// placement) counts down kCountdownSeconds of the worker's real time and
// grants its reward when the countdown reaches 0; the others have no
// countdown. The viewer closes it at any time; closed arrives at the next
// drain, and a paying ad closed before the end grants nothing. A fail setting
// fails to open as before; a destroyed or released ad leaves the screen. One
// full-screen ad at a time: a newer one takes the screen and the older ends as
// if its viewer had closed it. Likewise one consent dialog: a form shown in
// interactive mode stays up until answered, then dismisses as the script said
// at the show call; a newer form displaces an older one, which counts as
// answered. Trace lines are those of the automatic path.
//
// Banners are listed in either mode. Main thread only, like every sandbox
// callback (the worker only posts them to the main thread's queue).
#include "adnet/AdScreen.h"
#include "adnet/AdSlot.h"
#include "adnet/SandboxWorker.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace adnet {

class SandboxBannerView;

class SandboxScreen final : public AdScreen {
public:
    static constexpr double kCountdownSeconds = 5.0;

    // `worker` is the sandbox's clock and carries the viewer's answers.
    explicit SandboxScreen(std::shared_ptr<SandboxWorker> worker);
    SandboxScreen(const SandboxScreen&) = delete;
    SandboxScreen& operator=(const SandboxScreen&) = delete;

    // The viewer's side.
    void setInteractive(bool on) { interactive_ = on; }
    bool interactive() const { return interactive_; }
    std::vector<ScreenBanner> banners() const override;
    std::optional<ScreenFullScreenAd> fullScreen() const override;
    void closeFullScreen() override;
    std::optional<ScreenConsentForm> consentForm() const override;
    void answerConsentForm() override;

    // The sandbox's side. A full-screen show on screen: its ad owns it, so it
    // leaves the screen when the ad lets go of it.
    struct FullScreenShow {
        AdSlot slot;
        bool pays;
        double countdownEnds;        // worker time
        std::function<void()> close; // the viewer's close button
        bool countdownOver = false;
        bool rewardEarned = false;
    };
    void putUp(const std::shared_ptr<FullScreenShow>& show);
    // The form's dismissal, sent to the worker once the viewer answers.
    void putUpConsentForm(SandboxWorker::Task dismissal);
    // Every live banner view registers for its lifetime.
    void addBanner(const SandboxBannerView& view);
    void removeBanner(const SandboxBannerView& view);

private:
    std::shared_ptr<SandboxWorker> worker_;
    std::atomic<bool> interactive_ = false;
    std::vector<const SandboxBannerView*> banners_;
    std::weak_ptr<FullScreenShow> fullScreen_;
    std::optional<SandboxWorker::Task> consentDismissal_;
};

// "Test ad: rewarded", "Test ad: app open", ...
std::string fullScreenTitle(AdSlot slot);

} // namespace adnet
