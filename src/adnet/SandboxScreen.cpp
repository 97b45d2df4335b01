/*
 * Holds what a viewer would currently see and passes the viewer's actions back. Banners are plain
 * pointers that the views add and remove themselves, the full-screen show is held weakly because
 * its ad owns it, and a consent form is present exactly while its dismissal task is stored. The
 * getters build a new description at each call, so a front end can ask every frame. A new show or
 * form displaces the previous one by closing or answering it, so its caller still hears the end.
 */
#include "adnet/SandboxScreen.h"

#include "adnet/SandboxBannerView.h"

#include <fmt/format.h>

#include <algorithm>

namespace adnet {

namespace {
constexpr const char* kConsentTitle = "Test consent form";
constexpr const char* kConsentMessage =
    "This app asks for your consent to use your data to personalise the ads you see.";
} // namespace

std::string fullScreenTitle(AdSlot slot) {
    switch (slot) {
    case AdSlot::PrimaryInterstitial: return "Test ad: interstitial";
    case AdSlot::PrimaryRewarded: return "Test ad: rewarded";
    case AdSlot::PrimaryRewardedInterstitial: return "Test ad: rewarded interstitial";
    case AdSlot::PrimaryAppOpen: return "Test ad: app open";
    default: break;
    }
    return fmt::format("Test ad: {}", slotName(slot));
}

SandboxScreen::SandboxScreen(std::shared_ptr<SandboxWorker> worker) : worker_(std::move(worker)) {}

std::vector<ScreenBanner> SandboxScreen::banners() const {
    std::vector<ScreenBanner> shown;
    for (const SandboxBannerView* view : banners_) {
        // Hidden and destroyed views stay listed until they are freed, so they are filtered here.
        if (!view->visible()) continue;
        const AdSize size = view->size();
        // A banner counts as loaded once it has a response. A visible one still waiting for its
        // first fill is listed too, marked as not loaded.
        shown.push_back({view->slot(), size, view->position(), view->responseInfo().has_value(),
                         fmt::format("Test ad: {}x{}", size.width, size.height)});
    }
    return shown;
}

// Empty as soon as the ad drops its show, for instance when it is destroyed. With a countdown
// ending at 12 and the worker at 9, 3 seconds are left; past 12 the result stays at 0.
std::optional<ScreenFullScreenAd> SandboxScreen::fullScreen() const {
    const auto show = fullScreen_.lock();
    if (!show) return std::nullopt;
    // The countdown's end is the worker's event, so the two never disagree
    // about whether it has run out.
    const double left = show->countdownOver ? 0.0 : std::max(show->countdownEnds - worker_->now(), 0.0);
    return ScreenFullScreenAd{show->slot, fullScreenTitle(show->slot), show->pays, left, show->rewardEarned};
}

void SandboxScreen::closeFullScreen() {
    const auto show = fullScreen_.lock();
    if (!show) return;
    // Forgotten before the ad is told, so a second call finds nothing to close.
    fullScreen_.reset();
    const auto close = show->close; // the ad drops its show inside
    if (close) close();
}

void SandboxScreen::putUp(const std::shared_ptr<FullScreenShow>& show) {
    const auto previous = fullScreen_.lock();
    // The new show is in place before the old one is closed, so the old ad's close callback cannot
    // leave the screen empty. Putting up the same show again closes nothing.
    fullScreen_ = show;
    if (previous && previous != show && previous->close) {
        const auto close = previous->close;
        close();
    }
}

std::optional<ScreenConsentForm> SandboxScreen::consentForm() const {
    if (!consentDismissal_) return std::nullopt;
    return ScreenConsentForm{kConsentTitle, kConsentMessage};
}

void SandboxScreen::answerConsentForm() {
    if (!consentDismissal_) return;
    SandboxWorker::Task dismissal = std::move(*consentDismissal_);
    // A moved-from optional still counts as holding a value; without the reset consentForm() would
    // go on reporting the form.
    consentDismissal_.reset();
    worker_->schedule(0, std::move(dismissal));
}

// A form still waiting is answered first, which queues its dismissal; otherwise the assignment
// would discard that task and its caller would never hear back.
void SandboxScreen::putUpConsentForm(SandboxWorker::Task dismissal) {
    answerConsentForm();
    consentDismissal_ = std::move(dismissal);
}

// The screen does not keep the view alive, so each view must be removed before its memory goes;
// the view's destructor does that.
void SandboxScreen::addBanner(const SandboxBannerView& view) { banners_.push_back(&view); }

void SandboxScreen::removeBanner(const SandboxBannerView& view) { std::erase(banners_, &view); }

} // namespace adnet
