#pragma once
// One full-screen format of the primary network as the ad manager holds it:
// the loaded ad or none, which of the manager's fields is the format's ad
// unit identifier, and the format's log lines. The slot is empty from a
// request until its load completes; the manager decides what each event does.
#include "adnet/FullScreenAd.h"
#include "adnet/PrimaryNetwork.h"
#include "ads/FullScreenTexts.h"

#include <memory>
#include <string>
#include <utility>

namespace ads {

class AdsManager;

template <class Ad>
class FullScreenSlot {
public:
    using UnitId = std::string AdsManager::*;
    using Loader = void (adnet::PrimaryNetwork::*)(const std::string&, const adnet::AdRequest&,
                                                   adnet::PrimaryNetwork::LoadCallback<Ad>);

    // `unitId` names the manager's configuration field, read at each request
    // (a copy of the manager reads its own); `texts` is one of the static records.
    FullScreenSlot(UnitId unitId, const FullScreenTexts& texts, Loader loader)
        : unitId_(unitId), texts_(&texts), loader_(loader) {}

    const FullScreenTexts& texts() const { return *texts_; }

    // Whether an ad is held, and the held ad.
    explicit operator bool() const { return ad_ != nullptr; }
    Ad* operator->() const { return ad_.get(); }

    // Held and not yet shown: the test the show operations and the chains make.
    bool ready() const { return ad_ && ad_->canShowAd(); }

    // Asks the network for an ad of this format for `owner`'s identifier, with an empty request.
    void load(const AdsManager& owner, adnet::PrimaryNetwork& network,
              adnet::PrimaryNetwork::LoadCallback<Ad> onLoaded) const {
        (network.*loader_)(owner.*unitId_, adnet::AdRequest{}, std::move(onLoaded));
    }

    // A load that completes while the held ad is being shown (loads asked for
    // before the show) takes the slot, but the shown ad is kept alive until the
    // next one is shown or the slot is emptied: the network drops the events of
    // an ad nobody holds, and its close, its reward or its late failure is what
    // takes the cover down and asks for the next.
    void hold(std::shared_ptr<Ad> ad) {
        if (ad_ && !ad_->canShowAd()) shown_ = std::move(ad_);
        ad_ = std::move(ad);
    }

    // Ends the held ad at the network and lets go of it.
    void destroy() {
        shown_.reset();
        if (!ad_) return;
        ad_->destroy();
        ad_.reset();
    }

private:
    UnitId unitId_;
    const FullScreenTexts* texts_;
    Loader loader_;
    std::shared_ptr<Ad> ad_;
    std::shared_ptr<Ad> shown_; // an ad shown before ad_ was loaded, whose show may still be on
};

} // namespace ads
