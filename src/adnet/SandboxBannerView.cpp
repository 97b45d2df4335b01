/*
 * Plays out a banner's loads and impressions as the script dictates. loadAd() reads the slot's
 * setting at the call and leaves a delayed callback with the worker; that callback stores the
 * response and fires the events. An impression still owed is kept in impressionDue_, which the
 * arrival and show() both consult.
 */
#include "adnet/SandboxBannerView.h"

#include "adnet/SandboxScreen.h"
#include "adnet/SandboxValues.h"

namespace adnet {

SandboxBannerView::SandboxBannerView(std::shared_ptr<SandboxContext> context, AdSlot slot, std::string adUnitId,
                                     AdSize size, AdPosition position)
    : context_(std::move(context)), slot_(slot), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {
    if (context_->screen) context_->screen->addBanner(*this);
}

SandboxBannerView::~SandboxBannerView() {
    if (context_->screen) context_->screen->removeBanner(*this);
}

void SandboxBannerView::after(double delay, Event event) {
    context_->worker->schedule(delay, [weak = weak_from_this(), event = std::move(event)] {
        // The lock keeps the view alive while its handlers run, even if one of them drops the last
        // outside reference.
        const auto self = weak.lock();
        if (self && !self->destroyed_) event(*self);
    });
}

void SandboxBannerView::recordImpression() {
    // Cleared before any handler runs, so a handler that calls show() queues no second impression.
    impressionDue_ = false;
    fire(events.impressionRecorded);
    if (!destroyed_) fire(events.paid, sandbox::kPaidValue);
}

void SandboxBannerView::loadAd(const AdRequest&) {
    context_->traceLoad(slot_, adUnitId_);
    if (destroyed_) return;
    const LoadSetting setting = context_->script->load(slot_);
    switch (setting.outcome) {
    case LoadOutcome::Fill:
        after(setting.latency, [info = context_->nextResponse(adUnitId_)](SandboxBannerView& view) {
            view.response_ = info;
            view.impressionDue_ = true;
            fire(view.events.loaded);
            // Tested after the loaded handlers, which may have hidden or destroyed the view.
            if (view.visible()) view.recordImpression();
        });
        break;
    case LoadOutcome::Error:
        after(setting.latency, [](SandboxBannerView& view) { fire(view.events.failedToLoad, sandbox::kLoadError); });
        break;
    case LoadOutcome::Empty: break;
    }
}

void SandboxBannerView::show() {
    context_->traceCall(slot_, "show");
    if (destroyed_) return;
    visible_ = true;
    if (impressionDue_)
        after(0, [](SandboxBannerView& view) {
            // Checked again at delivery: if a loaded handler calls show() on a visible view, the
            // arrival itself records the impression first and this callback finds nothing due.
            if (view.visible() && view.impressionDue_) view.recordImpression();
        });
}

void SandboxBannerView::hide() {
    context_->traceCall(slot_, "hide");
    visible_ = false;
}

void SandboxBannerView::destroy() {
    context_->traceCall(slot_, "destroy");
    destroyed_ = true;
}

} // namespace adnet
