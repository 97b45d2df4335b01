#pragma once
// The sandbox's banner view. Every call traces "ad SLOT load UNIT", "ad SLOT
// show", "ad SLOT hide" or "ad SLOT destroy". A load ends after the slot's load
// latency: fill → loaded, then, while the view is visible, impression and paid;
// error → failed to load (sandbox::kLoadError); empty → no event at all (a
// banner has no "neither"). A loaded ad records its impression once: when it
// arrives on a visible view, or at the next show() of a hidden one. Banners
// ignore the slot's show setting: nobody watches a banner to its end. A view
// is listed on the network's screen, if it has one, for as long as it lives.
#include "adnet/BannerView.h"
#include "adnet/SandboxContext.h"

#include <functional>
#include <memory>
#include <string>

namespace adnet {

class SandboxBannerView final : public BannerView, public std::enable_shared_from_this<SandboxBannerView> {
public:
    SandboxBannerView(std::shared_ptr<SandboxContext> context, AdSlot slot, std::string adUnitId, AdSize size,
                      AdPosition position);
    ~SandboxBannerView() override;

    void loadAd(const AdRequest& request) override;
    void show() override;
    void hide() override;
    void destroy() override;
    std::optional<ResponseInfo> responseInfo() const override { return response_; }

    AdSlot slot() const { return slot_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool visible() const { return visible_ && !destroyed_; }

private:
    using Event = std::function<void(SandboxBannerView&)>;
    void after(double delay, Event event);
    void recordImpression();

    std::shared_ptr<SandboxContext> context_;
    AdSlot slot_;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    std::optional<ResponseInfo> response_;
    bool visible_ = true;
    bool impressionDue_ = false;
    bool destroyed_ = false;
};

} // namespace adnet
