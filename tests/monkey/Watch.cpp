/*
 * Two streams of text, the runtime's trace and its log, feed a mirror of the stored keys, the
 * coverage counts and a slot for one violation. Store writes are judged as they arrive, while the
 * vehicle keys and the ad cover wait for a boundary, when a frame or script line has finished its
 * work. Before arm() a write only fills the mirror and the game's rules rest, though the thread
 * rule already holds. Payouts and grants are matched by running totals, so a payout's log line has
 * to come before the effects it pays for.
 */
#include "Watch.h"

#include "adnet/SandboxAdNetworks.h"
#include "ads/AdsManager.h"
#include "core/CrossSceneState.h"
#include "core/Levels.h"
#include "core/PrefKeys.h"
#include "core/SceneIndex.h"
#include "engine/Runtime.h"
#include "menu/MainMenu.h"
#include "rewards/RewardManager.h"

#include <fmt/format.h>
#include <charconv>
#include <map>
#include <mutex>
#include <thread>

namespace monkey {

namespace keys = core::keys;

namespace {

// The ad manager's delayed halves of a show: while one is due, the cover is
// rightly up (for ever, if the game is paused).
constexpr const char* kDelayedShows[] = {"showInterstitial", "showRewardedAd", "ShowRewardedInterstitialCall",
                                         "AltInterstitialHandle", "RewardedAltHandle"};

// The log lines that announce a payout, each written before its effect.
bool announcesPayout(std::string_view line, bool rewardedRaised) {
    // The first two lines end in text that varies, so they match by prefix. The closing line of an
    // interstitial counts only while the reward flag is raised at that moment.
    return line.starts_with("Rewarded ad granted a reward:") ||
           line.starts_with("Rewarded interstitial ad rewarded : ") ||
           line == "Secondary network rewarded ad completed." ||
           (line == "Interstitial ad full screen content closed." && rewardedRaised);
}

// The whole text must be one number that fits an int: "12" gives 12, while "", "12a" and a value
// out of range give nullopt.
std::optional<int> integer(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

struct Watch::State {
    explicit State(engine::Runtime& runtime) : rt(runtime), mainThread(std::this_thread::get_id()) {}

    engine::Runtime& rt;
    // Taken from the constructing thread, so a Watch must be built on the thread that will run the
    // game.
    const std::thread::id mainThread;
    mutable std::mutex mutex; // a sink on a wrong thread may record at the same time
    std::optional<Violation> violation;

    bool armed = false;
    std::map<std::string, std::int32_t, std::less<>> last; // the keys the rules follow, as last written
    Coverage seen;
    bool grantOpen = false; // the effects seen since the last boundary belong to one grant
    // Start of the three-second clock. Besides ad events, each look that finds the cover down or a
    // delayed show pending moves it forward.
    double lastAdEvent = 0.0;
    double coverUp = 0.0; // real seconds the cover has been up with no delayed show pending
    double lastCoverLook = 0.0;
    std::size_t scheduled = 0; // the sandbox's callbacks still to come, at the last look
    bool showInFlight = false;

    void record(std::string rule, std::string message) {
        std::lock_guard lock(mutex);
        if (!violation) violation = Violation{std::move(rule), std::move(message)};
    }
    // On false the callers return at once, because only `violation` is guarded by the mutex; the
    // map and the counters belong to the main thread.
    bool onMainThread(std::string_view what) {
        if (std::this_thread::get_id() == mainThread) return true;
        record("thread", fmt::format("game code ran off the main thread: {}", what));
        return false;
    }

    // An absent key reads as 0, so a first "LevelCompleted" of 1 is a legal step of +1 and a first
    // "Cash" of 500 is a rise.
    std::int32_t previous(std::string_view key) const {
        const auto it = last.find(key);
        return it == last.end() ? 0 : it->second;
    }

    // Several effects of one reward count once: a payout followed by a cash credit and the reward
    // sound in the same frame gives 1 grant for 1 payout. Another credit in a later frame, with no
    // new payout, makes 2 against 1 and breaks the rule.
    void grantEffect(std::string_view what) {
        if (grantOpen) return;
        grantOpen = true;
        if (++seen.grants > seen.payouts)
            record("grant", fmt::format("grant number {} ({}) with only {} payout events so far", seen.grants, what,
                                        seen.payouts));
    }

    void onWrite(std::string_view key, std::int32_t value) {
        const std::int64_t old = previous(key); // wide: a stored value may sit at the top of the range
        // The first value of an absent key may be its default, 0.
        const bool first = !last.contains(key);
        // From 4 only 5 passes; writing 4 again breaks the rule as much as 6 does.
        if (key == keys::LevelCompleted && value != old + 1 && !(first && value == 0))
            record("LevelCompleted", fmt::format("\"LevelCompleted\" went from {} to {}", old, value));
        else if (key == keys::Cash && value < old)
            record("Cash", fmt::format("\"Cash\" went down from {} to {}", old, value));
        else if (key == keys::RateUs && (value < 0 || value > 3))
            record("RateUs", fmt::format("\"RateUs\" was set to {}", value));
        else if (key.starts_with("buy") && value != 1)
            record("buy", fmt::format("\"{}\" was set to {} (was {})", key, value, old));
        // Kept apart from the chain above, since a write that breaks no rule of its own may still
        // be a grant. Writing the same cash again is none, nor is a counter set back.
        if (key == keys::Cash && value > old) grantEffect("Cash credit");
        if (key.starts_with("rewardcount") && value == old + 1) grantEffect("counter step");
        last.insert_or_assign(std::string(key), value);
    }

    void onTrace(std::string_view event) {
        if (!onMainThread(event)) return;
        // For "pref Cash 500" the last space is at 9, so the key is the 4 characters from 5 and
        // the value is what follows. Splitting at the last space lets a key hold spaces; an empty
        // key or a value that is no integer is passed over.
        if (event.starts_with("pref ")) {
            const std::size_t space = event.rfind(' ');
            const auto value = integer(event.substr(space + 1));
            if (!value || space <= 5) return;
            const std::string_view key = event.substr(5, space - 5);
            if (armed)
                onWrite(key, *value);
            else
                last.insert_or_assign(std::string(key), *value);
            return;
        }
        if (!armed) return;
        static const std::string gamePlayLoaded = fmt::format("scene {} {}", core::kGamePlay, core::kGamePlayName);
        if (event == gamePlayLoaded) {
            const int level = core::crossScene(rt).CurrentLevel;
            ++seen.gameplayStarts;
            if (level < 1 || level > core::kLevelCount)
                record("CurrentLevel",
                       fmt::format("the scene GamePlay was entered with MainMenu.CurrentLevel {}", level));
        } else if (event.starts_with("ad ")) {
            // Banner events restart the cover's clock too, but a banner's show does not make the
            // game count as busy with an ad.
            lastAdEvent = rt.time().realTime;
            if (event.ends_with(" show") && event.find("banner") == std::string_view::npos) {
                showInFlight = true;
                ++seen.adShows;
            }
        } else if (event == "on CompletePanel") {
            ++seen.completions;
        } else if (event == "on FailedPanel") {
            ++seen.failures;
        } else if (event == "sound rewardGrantedSound") {
            grantEffect("reward sound");
        }
    }

    void onLog(std::string_view line) {
        if (!onMainThread(line) || !armed) return;
        const rewards::RewardManager* dispatcher = rewards::RewardManager::instance(rt).get();
        if (announcesPayout(line, dispatcher && dispatcher->isRewarded)) {
            ++seen.payouts;
            // Closing the open grant here lets two payouts in one frame each have their own
            // effects: 2 grants against 2 payouts.
            grantOpen = false;
        } else if (line == "Purchased") {
            grantEffect("flag material");
        }
    }

    // A boundary: effects after it are another grant.
    void boundary() {
        grantOpen = false;
        if (!armed) return;
        // Judged at a boundary because a selection that writes several keys passes through states
        // with two or none of them at 1. With no key present nothing has been selected yet, and
        // the rule rests.
        int selected = 0, present = 0;
        std::string cars;
        for (int k = 1; k <= core::kVehicleCount; ++k) {
            const std::string key = keys::car(k);
            if (!rt.store().contains(key)) continue;
            ++present;
            const std::int32_t v = rt.store().readInt(key);
            selected += v == 1;
            cars += fmt::format(" {}={}", key, v);
            // Far enough below zero that later keys cannot bring the sum back to 1: car1=2 and
            // car2=1 end at -99.
            if (v != 0 && v != 1) selected = -100;
        }
        if (present > 0 && selected != 1) record("car", "after a selection the vehicle keys read" + cars);
        if (auto* networks = rt.system<adnet::SandboxAdNetworks>()) scheduled = networks->worker().scheduledCount();
    }

    void checkCover() {
        const double now = rt.time().realTime;
        const ads::AdsManager* manager = ads::AdsManager::instance(rt).get();
        const engine::GameObject* cover = manager ? manager->adLoadingScreen.get() : nullptr;
        bool pending = false;
        if (manager)
            for (const char* show : kDelayedShows) pending = pending || manager->isInvoking(show);
        // Time since the last look. The mark moves on before the early return below, so time with
        // the cover down or a show pending is not charged to a later look.
        const double since = now - lastCoverLook;
        lastCoverLook = now;
        // Only a lowered cover clears the total; a pending show merely halts it. Up for 5 s, then
        // 2 s pending, then up for 8 s makes 13 s and breaks the bound of 12.
        if (!cover || !cover->activeSelf()) coverUp = 0.0;
        if (!cover || !cover->activeSelf() || pending) {
            lastAdEvent = now;
            return;
        }
        coverUp += since;
        if (coverUp > kCoverBoundSeconds)
            record("cover-bound", fmt::format("adLoadingScreen has been up for {:.2f} s in all with no show pending, "
                                              "longer than any ad flow takes",
                                              coverUp));
        if (now - lastAdEvent > kCoverLimitSeconds)
            record("cover", fmt::format("adLoadingScreen has been up for {:.2f} s with no show pending and no ad event",
                                        now - lastAdEvent));
    }
};

// Each sink copies the shared pointer and not `this`, so a line that arrives after the Watch is
// gone still finds its State.
Watch::Watch(engine::Runtime& runtime) : state_(std::make_shared<State>(runtime)) {
    runtime.trace().setSink([state = state_](std::string_view event) { state->onTrace(event); });
    runtime.log().addSink([state = state_](engine::LogLevel, std::string_view line) { state->onLog(line); });
}

Watch::~Watch() = default;

void Watch::arm() {
    State& s = *state_;
    s.armed = true;
    // Without this the first look would charge the cover with all the time since zero.
    s.lastAdEvent = s.lastCoverLook = s.rt.time().realTime;
    // The first write after this is judged against what the store holds: with "Cash" at 500, a
    // write of 400 is a drop.
    for (const auto& [key, value] : s.rt.store().entries()) s.last.insert_or_assign(key, value);
}

void Watch::afterLine() {
    if (!state_->onMainThread("a script line")) return;
    state_->boundary();
}

void Watch::report(std::string rule, std::string message) { state_->record(std::move(rule), std::move(message)); }

void Watch::beginFrame(double) {
    State& s = *state_;
    if (!s.onMainThread("the start of a frame")) return;
    s.grantOpen = false;
    // The sandbox has just handed this frame's callbacks to the queue: fewer
    // waiting than at the last look means ad events arrive in this frame.
    if (auto* networks = s.rt.system<adnet::SandboxAdNetworks>()) {
        const std::size_t now = networks->worker().scheduledCount();
        // With 3 callbacks waiting at the last look and 2 now, one has been handed over, so the
        // cover's clock restarts before the frame handles it.
        if (now < s.scheduled) s.lastAdEvent = s.rt.time().realTime;
        s.scheduled = now;
    }
}

void Watch::endFrame() {
    State& s = *state_;
    if (!s.onMainThread("the end of a frame")) return;
    s.boundary();
    // Must follow boundary(), which refreshes `scheduled` once armed: the show counts as answered
    // when the sandbox has no callback left to deliver.
    if (s.scheduled == 0) s.showInFlight = false;
    if (s.armed) s.checkCover();
}

const std::optional<Violation>& Watch::violation() const { return state_->violation; }

bool Watch::adBusy() const {
    const ads::AdsManager* manager = ads::AdsManager::instance(state_->rt).get();
    const engine::GameObject* cover = manager ? manager->adLoadingScreen.get() : nullptr;
    // The cover spans the wait before a show reaches the network, and the flag spans the time from
    // there to the last callback.
    return state_->showInFlight || (cover && cover->activeSelf());
}

const Coverage& Watch::coverage() const { return state_->seen; }

} // namespace monkey
