#pragma once
// The secondary network's sandbox, answering as its SandboxScript says.
//
// Placements map to slots: "Interstitial_Android" → secondary.interstitial,
// "Rewarded_Android" → secondary.rewarded, more through mapPlacement(). An
// unknown placement fails at once with InvalidArgument and traces nothing.
//   initialize: completes or fails (`ads secondary.init …`) at the next drain.
//   load: traces "ad SLOT load PLACEMENT"; after the slot's load latency:
//         fill → loaded (the placement now holds an ad), error → failed
//         (InternalError), empty → failed (NoFill). Without initialize() the
//         load fails with NotInitialized, after a failing one with
//         InitializeFailed.
//   show: traces "ad SLOT show"; uses up the placement's ad. With none loaded
//         it fails at once (NotReady). Otherwise complete → started at once,
//         completed(Completed) after the show latency; skip → the same with
//         Skipped; fail → failed (VideoPlayerError) after the latency. With a
//         screen that a viewer watches (SandboxScreen, interactive), a
//         complete or skip show stays up until the viewer closes it: after
//         its countdown it completed, before that it was skipped.
// "At once" is the next drain. Clicks never happen in the sandbox.
#include "adnet/SandboxContext.h"
#include "adnet/SecondaryNetwork.h"

#include <memory>
#include <string>

namespace adnet {

class SandboxScreen;

class SandboxSecondaryNetwork final : public SecondaryNetwork {
public:
    // `trace` must outlive the network; `screen` may be empty (nobody watches).
    SandboxSecondaryNetwork(std::shared_ptr<SandboxWorker> worker, std::shared_ptr<const SandboxScript> script,
                            const engine::Trace& trace, std::shared_ptr<SandboxScreen> screen = nullptr);
    ~SandboxSecondaryNetwork() override;

    void initialize(const std::string& gameId, bool testMode, SecondaryInitListener listener) override;
    bool isInitialized() const override;
    void load(const std::string& placementId, SecondaryLoadListener listener) override;
    void show(const std::string& placementId, SecondaryShowListener listener) override;

    void mapPlacement(const std::string& placementId, AdSlot slot);
    bool hasLoadedAd(const std::string& placementId) const;
    // What initialize() was given, for tests of the caller.
    const std::string& gameId() const;
    bool testMode() const;

private:
    struct State;
    void presentToViewer(AdSlot slot, const std::string& placementId, SecondaryShowListener listener);

    std::shared_ptr<SandboxContext> context_;
    std::shared_ptr<State> state_; // callbacks hold it weakly
    std::shared_ptr<SandboxScreen> screen_;
};

} // namespace adnet
