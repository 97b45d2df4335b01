/*
 * Answers initialise, load and show requests by reading the script at the call and scheduling the
 * listener's callback on the worker, so no listener runs inside the request itself. What the
 * requests share lives in State: initialize() records its verdict there, a filled load adds the
 * placement to the loaded set, and show() takes it out again. Scheduled tasks hold State weakly,
 * so those still waiting when the network is destroyed do nothing. With an interactive screen,
 * show() hands the ending over to presentToViewer(), where the close button and the countdown task
 * decide it.
 */
#include "adnet/SandboxSecondaryNetwork.h"

#include "adnet/SandboxScreen.h"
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
    // Keyed by placement, not slot: two placements mapped to one slot hold separate ads, while a
    // second fill of the same placement adds nothing.
    std::set<std::string, std::less<>> loaded;
    std::optional<bool> initCompletes; // decided by the initialize() call
    bool initialized = false;          // once its completion has arrived
    std::string gameId;
    bool testMode = false;
    // The ad a viewer watches in a window; it leaves the screen with the network.
    std::shared_ptr<SandboxScreen::FullScreenShow> onScreen;

    std::optional<AdSlot> slotOf(const std::string& placementId) const {
        const auto found = slots.find(placementId);
        return found == slots.end() ? std::nullopt : std::optional(found->second);
    }
};

SandboxSecondaryNetwork::SandboxSecondaryNetwork(std::shared_ptr<SandboxWorker> worker,
                                                 std::shared_ptr<const SandboxScript> script,
                                                 const engine::Trace& trace, std::shared_ptr<SandboxScreen> screen)
    : context_(std::make_shared<SandboxContext>(SandboxContext{std::move(worker), std::move(script), trace})),
      state_(std::make_shared<State>()),
      screen_(std::move(screen)) {}

SandboxSecondaryNetwork::~SandboxSecondaryNetwork() = default;

void SandboxSecondaryNetwork::initialize(const std::string& gameId, bool testMode, SecondaryInitListener listener) {
    // Read now rather than in the task, so a script change before the next drain does not alter
    // this answer.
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
    // Moves the listener into the task, so it can serve only one failure per load; each use below
    // returns straight away. The message is copied into a string that the task owns.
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
    // Tests the verdict, not initialized: a load made right after initialize(), before its
    // completion has arrived, already goes ahead. Its fill still comes after that completion,
    // because the worker posts ties in scheduling order.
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
                                       // The placement counts as loaded only from here on, before
                                       // the listener hears of it, so a show() made inside the
                                       // loaded callback finds the ad.
                                       self->loaded.insert(placementId);
                                       fire(listener.loaded, placementId);
                                   });
        return;
    case LoadOutcome::Error:
        return failLater(setting.latency, SecondaryError::InternalError, sandbox::kLoadErrorMessage);
    case LoadOutcome::Empty: return failLater(setting.latency, SecondaryError::NoFill, sandbox::kNoFillMessage);
    }
}

void SandboxSecondaryNetwork::show(const std::string& placementId, SecondaryShowListener listener) {
    // Copies the listener into each task, since one show may need it twice, for started and for
    // completed.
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
    // erase() both tests for the ad and uses it up. It runs before the outcome is looked at, so a
    // show scripted to fail costs the ad too.
    if (state_->loaded.erase(placementId) == 0)
        return failLater(0, SecondaryError::NotReady, sandbox::kNotReadyMessage);
    const ShowSetting setting = context_->script->show(*slot);
    if (setting.outcome == ShowOutcome::Fail)
        return failLater(setting.latency, SecondaryError::VideoPlayerError, sandbox::kShowErrorMessage);
    const auto state = setting.outcome == ShowOutcome::Complete ? SecondaryShowCompletion::Completed
                                                                : SecondaryShowCompletion::Skipped;
    // Scheduled before the ending, so started comes first even with a latency of 0. With a latency
    // of 1, a show at time 10 has started due at 10 and completed at 11.
    later(0, [](const SecondaryShowListener& l, const std::string& p) { fire(l.started, p); });
    // From here the scripted choice between complete and skip, and the show latency, no longer
    // matter.
    if (screen_ && screen_->interactive()) return presentToViewer(*slot, placementId, std::move(listener));
    later(setting.latency,
          [state](const SecondaryShowListener& l, const std::string& p) { fire(l.completed, p, state); });
}

// On screen, the viewer decides: closed after the countdown the show has
// completed, before it skipped.
void SandboxSecondaryNetwork::presentToViewer(AdSlot slot, const std::string& placementId,
                                              SecondaryShowListener listener) {
    const bool pays = slot == AdSlot::SecondaryRewarded;
    // An interstitial may be closed at once and has then completed; only the
    // rewarded placement makes its viewer wait for the reward.
    const double countdown = pays ? SandboxScreen::kCountdownSeconds : 0.0;
    // The show owns this function and State owns the show, so a strong pointer to State would form
    // a cycle that keeps both alive.
    auto close = [state = std::weak_ptr(state_), worker = std::weak_ptr(context_->worker), placementId, listener] {
        const auto self = state.lock();
        const auto clock = worker.lock();
        if (!self || !clock || !self->onScreen) return;
        // Must be read before the reset below, which gives up the show. The flag decides, not the
        // clock: with a countdown of 5 begun at 12, a close at 16 gives Skipped, and one after the
        // countdown task has run gives Completed.
        const auto ending =
            self->onScreen->countdownOver ? SecondaryShowCompletion::Completed : SecondaryShowCompletion::Skipped;
        self->onScreen.reset();
        clock->schedule(0, [state, placementId, listener, ending] {
            if (state.lock()) fire(listener.completed, placementId, ending);
        });
    };
    state_->onScreen = std::make_shared<SandboxScreen::FullScreenShow>(
        SandboxScreen::FullScreenShow{slot, pays, context_->worker->now() + countdown, std::move(close)});
    // An interstitial starts with its countdown over, so closing it at any moment reports
    // Completed.
    state_->onScreen->countdownOver = !pays;
    screen_->putUp(state_->onScreen);
    if (!pays) return;
    context_->worker->schedule(countdown, [state = std::weak_ptr(state_), show = std::weak_ptr(state_->onScreen)] {
        const auto self = state.lock();
        const auto ending = show.lock();
        // The show may have been closed or replaced since the countdown began; only the one still
        // on screen may earn its reward.
        if (!self || !ending || self->onScreen != ending) return;
        ending->countdownOver = true;
        ending->rewardEarned = true;
    });
}

// Adds a placement or remaps an existing one. Ads already loaded stay, and a later show of them
// follows the new slot's setting.
void SandboxSecondaryNetwork::mapPlacement(const std::string& placementId, AdSlot slot) {
    state_->slots[placementId] = slot;
}

bool SandboxSecondaryNetwork::hasLoadedAd(const std::string& placementId) const {
    return state_->loaded.contains(placementId);
}

// The reference points into State: it lasts no longer than the network, and the next initialize()
// changes what it reads.
const std::string& SandboxSecondaryNetwork::gameId() const { return state_->gameId; }
bool SandboxSecondaryNetwork::testMode() const { return state_->testMode; }

} // namespace adnet
