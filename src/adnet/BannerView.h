#pragma once
// A banner of the primary network: created with an ad unit, a size and a
// position, then loaded, shown, hidden and destroyed by its owner. A new view
// is visible: it appears by itself once an ad has loaded unless it was hidden.
#include "adnet/AdTypes.h"

#include <functional>
#include <optional>

namespace adnet {

// The seven events of a banner, attached by the owner; an empty one is skipped.
// Every event runs on the main thread, and none after destroy() or after the
// owner has let go of the view.
struct BannerEvents {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void(const AdValue&)> paid;
    std::function<void()> impressionRecorded;
    std::function<void()> clicked;
    std::function<void()> fullScreenContentOpened;
    std::function<void()> fullScreenContentClosed;
};

class BannerView {
public:
    BannerView() = default;
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;
    virtual ~BannerView() = default;

    // Each call requests one ad; a later ad replaces the one on screen.
    virtual void loadAd(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // Ends the view: no event afterwards, every later call is ignored.
    virtual void destroy() = 0;
    // Set once an ad has loaded (before `loaded` runs); empty before.
    virtual std::optional<ResponseInfo> responseInfo() const = 0;

    BannerEvents events;
};

} // namespace adnet
