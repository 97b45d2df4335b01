#pragma once
// What the secondary network's two wrappers share: one placement, loaded and
// shown by name, with the wrapper as the listener of its own requests. A load
// raises the wrapper's readiness flag at once, a show lowers it; a failure or
// the end of a show hides the ad manager's cover and loads again at once.
//
// A wrapper derives from SecondaryPlacement<Itself>, names its flag through
// readyFlag(), gives its log lines in kTexts, and may declare its own
// OnAltAdsShowComplete: the listeners call the wrapper's, not this one.
#include "adnet/SecondaryNetwork.h"
#include "ads/SecondaryListeners.h"
#include "engine/Behaviour.h"
#include "engine/Runtime.h"

#include <fmt/format.h>
#include <string>
#include <string_view>

namespace ads {

// The log lines in which the two placements differ; an empty one is not written.
struct SecondaryTexts {
    std::string_view showing;    // followed by the placement in use
    std::string_view loaded;     // followed by the reported placement
    std::string_view loadFailed; // {0} placement, {1} error kind, {2} message
};

// Hides the ad manager's cover, if the session has a manager.
void hideAdCover(engine::Runtime& runtime);
// The running secondary network; null when no networks are installed.
adnet::SecondaryNetwork* secondaryNetwork(engine::Runtime& runtime);

template <class Wrapper>
class SecondaryPlacement : public engine::BehaviourOf<Wrapper> {
public:
    // The operations and fields both wrappers give the scene by the same names.
    static void describePlacement(engine::TypeBuilder<Wrapper>& type) {
        type.op("LoadAd", &SecondaryPlacement::LoadAd)
            .op("ShowAd", &SecondaryPlacement::ShowAd)
            .template field<std::string>("_androidAdUnitId", &SecondaryPlacement::_androidAdUnitId);
    }

    // On creation: the Android placement is always the one in use.
    void awake() override {
        network_ = secondaryNetwork(this->runtime());
        _adUnitId = _androidAdUnitId;
        Wrapper::instance(this->runtime()) = &self();
    }

    void LoadAd() {
        log("Loading Ad: " + _adUnitId);
        if (network_) network_->load(_adUnitId, loadListenerFor(self()));
        // Raised by the request itself, before any callback.
        self().readyFlag() = true;
    }

    // Does not look at the flag: the caller has tested it.
    void ShowAd() {
        if (!Wrapper::kTexts.showing.empty()) log(std::string(Wrapper::kTexts.showing) + _adUnitId);
        if (network_) network_->show(_adUnitId, showListenerFor(self()));
        self().readyFlag() = false;
    }

    // The load and show listener of its own requests.
    void OnAltAdsAdLoaded(const std::string& placementId) {
        if (!Wrapper::kTexts.loaded.empty()) log(std::string(Wrapper::kTexts.loaded) + placementId);
    }
    void OnAltAdsFailedToLoad(const std::string& placementId, adnet::SecondaryError error, const std::string& message) {
        log(fmt::format(fmt::runtime(Wrapper::kTexts.loadFailed), placementId, adnet::name(error), message));
        hideAdCover(this->runtime());
        LoadAd();
    }
    void OnAltAdsShowFailure(const std::string& placementId, adnet::SecondaryError error, const std::string& message) {
        log(fmt::format("Error showing Ad Unit {}: {} - {}", placementId, adnet::name(error), message));
        hideAdCover(this->runtime());
        LoadAd();
    }
    void OnAltAdsShowStart(const std::string&) {}
    void OnAltAdsShowClick(const std::string&) {}
    // Skipped or watched to the end, it is over either way.
    void OnAltAdsShowComplete(const std::string&, adnet::SecondaryShowCompletion) {
        hideAdCover(this->runtime());
        LoadAd();
    }

protected:
    explicit SecondaryPlacement(std::string androidAdUnitId) : _androidAdUnitId(std::move(androidAdUnitId)) {}

    const std::string& adUnitId() const { return _adUnitId; }
    void log(const std::string& text) const { this->runtime().log().info(text); }

private:
    Wrapper& self() { return static_cast<Wrapper&>(*this); }

    std::string _androidAdUnitId;                // the scene may change it
    std::string _adUnitId;                       // the placement in use
    adnet::SecondaryNetwork* network_ = nullptr; // an engine system's; outlives every behaviour
};

} // namespace ads
