#include "adnet/SandboxSecondaryNetwork.h"

#include "adnet/SandboxValues.h"

#include <map>
#include <optional>
#include <set>

namespace adnet {

struct SandboxSecondaryNetwork::State {
    std::map<std::string, AdSlot, std::less<>> slots{
        {"Interstitial_Android", AdSlot::SecondaryInterstitial},
        {"Rewarded_Android", AdSlot::SecondaryRewarded},
    };
    std::set<std::string, std::less<>> loaded;
    std::optional<bool> initCompletes;  // decided by the initialize() call
    bool initialized = false;           // once its completion has arrived
    std::string gameId;
    bool testMode = false;

    std::optional<AdSlot> slotOf(const std::string& placementId) const {
        const auto found = slots.find(placementId);
        return found == slots.end() ? std::nullopt : std::optional(found->second);
    }
};

SandboxSecondaryNetwork::SandboxSecondaryNetwork(std::shared_ptr<SandboxWorker> worker,
                                                 std::shared_ptr<const SandboxScript> script,
                                                 const engine::Trace& trace)
    : context_(std::make_shared<SandboxContext>(SandboxContext{std::move(worker), std::move(script), trace})),
      state_(std::make_shared<State>()) {}

SandboxSecondaryNetwork::~SandboxSecondaryNetwork() = default;

void SandboxSecondaryNetwork::initialize(const std::string& gameId, bool testMode, SecondaryInitListener listener) {
    const bool completes = context_->script->secondaryInitCompletes();
    state_->gameId = gameId;
    state_->testMode = testMode;
    state_->initCompletes = completes;
    context_->worker->schedule(0, [state = std::weak_ptr(state_), completes, listener = std::move(listener)] {
        const auto self = state.lock();
        if (!self) return;
        if (completes) {
            self->initialized = true;
            fire(listener.completed);
        } else {
            fire(listener.failed, SecondaryError::InternalError, std::string(sandbox::kInitFailedMessage));
        }
    });
}

bool SandboxSecondaryNetwork::isInitialized() const { return state_->initialized; }

void SandboxSecondaryNetwork::load(const std::string& placementId, SecondaryLoadListener listener) {
    auto failLater = [&](double delay, SecondaryError error, std::string_view message) {
        context_->worker->schedule(delay, [state = std::weak_ptr(state_), placementId, error,
                                           message = std::string(message), listener = std::move(listener)] {
            if (state.lock()) fire(listener.failed, placementId, error, message);
        });
    };
    const auto slot = state_->slotOf(placementId);
    if (!slot) return failLater(0, SecondaryError::InvalidArgument, sandbox::kUnknownPlacementMessage);
    context_->traceLoad(*slot, placementId);
    const LoadSetting setting = context_->script->load(*slot);
    if (!state_->initCompletes)
        return failLater(setting.latency, SecondaryError::NotInitialized, sandbox::kNotInitializedMessage);
    if (!*state_->initCompletes)
        return failLater(setting.latency, SecondaryError::InitializeFailed, sandbox::kInitFailedMessage);
    switch (setting.outcome) {
    case LoadOutcome::Fill:
        context_->worker->schedule(setting.latency,
                                   [state = std::weak_ptr(state_), placementId, listener = std::move(listener)] {
                                       const auto self = state.lock();
                                       if (!self) return;
                                       self->loaded.insert(placementId);
                                       fire(listener.loaded, placementId);
                                   });
        return;
    case LoadOutcome::Error:
        return failLater(setting.latency, SecondaryError::InternalError, sandbox::kLoadErrorMessage);
    case LoadOutcome::Empty:
        return failLater(setting.latency, SecondaryError::NoFill, sandbox::kNoFillMessage);
    }
}

void SandboxSecondaryNetwork::show(const std::string& placementId, SecondaryShowListener listener) {
    auto later = [&](double delay, auto event) {
        context_->worker->schedule(delay, [state = std::weak_ptr(state_), placementId, listener, event] {
            if (state.lock()) event(listener, placementId);
        });
    };
    auto failLater = [&](double delay, SecondaryError error, std::string_view message) {
        later(delay, [error, message = std::string(message)](const SecondaryShowListener& l, const std::string& p) {
            fire(l.failed, p, error, message);
        });
    };
    const auto slot = state_->slotOf(placementId);
    if (!slot) return failLater(0, SecondaryError::InvalidArgument, sandbox::kUnknownPlacementMessage);
    context_->traceCall(*slot, "show");
    if (state_->loaded.erase(placementId) == 0)
        return failLater(0, SecondaryError::NotReady, sandbox::kNotReadyMessage);
    const ShowSetting setting = context_->script->show(*slot);
    if (setting.outcome == ShowOutcome::Fail)
        return failLater(setting.latency, SecondaryError::VideoPlayerError, sandbox::kShowErrorMessage);
    const auto state = setting.outcome == ShowOutcome::Complete ? SecondaryShowCompletion::Completed
                                                                 : SecondaryShowCompletion::Skipped;
    later(0, [](const SecondaryShowListener& l, const std::string& p) { fire(l.started, p); });
    later(setting.latency,
          [state](const SecondaryShowListener& l, const std::string& p) { fire(l.completed, p, state); });
}

void SandboxSecondaryNetwork::mapPlacement(const std::string& placementId, AdSlot slot) {
    state_->slots[placementId] = slot;
}

bool SandboxSecondaryNetwork::hasLoadedAd(const std::string& placementId) const {
    return state_->loaded.contains(placementId);
}

const std::string& SandboxSecondaryNetwork::gameId() const { return state_->gameId; }
bool SandboxSecondaryNetwork::testMode() const { return state_->testMode; }

} // namespace adnet
