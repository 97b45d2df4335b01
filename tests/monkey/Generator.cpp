#include "Generator.h"

#include "Watch.h"
#include "core/Levels.h"
#include "core/PrefKeys.h"
#include "core/SceneIndex.h"
#include "engine/Behaviour.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "vehicle/VehicleControls.h"

#include <fmt/format.h>
#include <array>
#include <functional>

namespace monkey {

namespace keys = core::keys;

namespace {

constexpr std::array<const char*, 9> kSlots{
    "primary.banner",       "primary.abbanner",       "primary.largebanner",
    "primary.interstitial", "primary.rewarded",       "primary.rewarded_interstitial",
    "primary.app_open",     "secondary.interstitial", "secondary.rewarded"};

bool activeNamed(const engine::Runtime& rt, std::string_view name) {
    for (const engine::GameObject* o : rt.findAllNamed(name))
        if (o->activeInHierarchy()) return true;
    return false;
}

// The panels over a level: while one is up the vehicle is not being driven.
bool panelUp(const engine::Runtime& rt) {
    for (const char* panel : {"CompletePanel", "FailedPanel", "PausePanel", "RateUsPanel", "rewardPannel",
                              "clamRewardPannel", "rewardClaimDoublePannel"})
        if (activeNamed(rt, panel)) return true;
    return false;
}

// The buttons that lead on to a level and through it; a player presses
// them more often than the rest, and random play would seldom drive otherwise.
bool leadsOn(const engine::Button& b) {
    const std::string& name = b.gameObject().name();
    for (const char* n : {"PlayButton", "selectCar", "classicModeButton", "okButton", "nextLevelBtn", "resumeBtn",
                          "failedRetryBtn", "laterBtn", "closeRewardBtn", "claimCloseBtn", "doubleClaimCloseBtn"})
        if (name == n) return true;
    return name.starts_with("LevelButton[");
}

} // namespace

bool Generator::chance(double p) { return std::bernoulli_distribution(p)(random_); }
int Generator::between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
double Generator::real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
std::string Generator::seconds(double low, double high) { return fmt::format("{:.2f}", real(low, high)); }

std::vector<std::string> Generator::setup() {
    std::vector<std::string> lines;
    if (chance(0.1)) lines.push_back("platform desktop");
    int frontier = 0;
    if (chance(0.5)) {
        // A progress an earlier run could have left: every key in its domain.
        frontier = between(0, core::kLevelCount);
        lines.push_back(fmt::format("store LevelCompleted {}", frontier));
        int unlocked = 1;
        for (const auto& m : core::kVehicleMilestones)
            if (frontier >= m.level || (frontier == m.level - 1 && chance(0.5))) {
                lines.push_back(fmt::format("store {} 1", keys::buy(m.vehicle)));
                unlocked = m.vehicle;
            }
        if (chance(0.8)) {
            const int selected = between(1, unlocked);
            for (int k = 1; k <= core::kVehicleCount; ++k)
                lines.push_back(fmt::format("store {} {}", keys::car(k), k == selected ? 1 : 0));
        }
        // Now and then a balance at the top of the range: it only grows, so any balance may be there.
        lines.push_back(
            fmt::format("store Cash {}", chance(0.05) ? between(2147480000, 2147483647) : between(0, 40000)));
        lines.push_back(fmt::format("store RateUs {}", between(0, 3)));
        if (chance(0.7)) lines.push_back(fmt::format("store Controller {}", between(1, 3)));
        if (chance(0.6)) lines.push_back("store startpanel 1");
        if (chance(0.5)) lines.push_back(fmt::format("store sounds {}", between(1, 2)));
        for (int n = 1; n <= 5; ++n)
            if (chance(0.3)) lines.push_back(fmt::format("store rewardcount{} 1", n));
    }
    for (int i = between(0, 3); i > 0; --i) lines.push_back(adSetting());
    if (chance(0.2)) lines.push_back(consentSetting());
    const double start = real(0, 1);
    if (start < 0.8) {
        lines.push_back("start");
    } else if (start < 0.9) {
        lines.push_back("start 1");
    } else {
        lines.push_back(
            fmt::format("static MainMenu.CurrentLevel {}", between(1, std::min(frontier + 1, core::kLevelCount))));
        lines.push_back("start 2");
    }
    return lines;
}

std::string Generator::adSetting() {
    if (chance(0.05)) return chance(0.8) ? "ads secondary.init complete" : "ads secondary.init fail";
    const char* slot = kSlots[static_cast<std::size_t>(between(0, static_cast<int>(kSlots.size()) - 1))];
    std::string line;
    double longest = 0;
    if (chance(0.5)) {
        static constexpr std::array<const char*, 3> outcomes{"fill", "error", "empty"};
        const double p = real(0, 1);
        line = fmt::format("ads {} load {}", slot, outcomes[p < 0.6 ? 0 : p < 0.8 ? 1 : 2]);
        longest = 6.0;
    } else {
        static constexpr std::array<const char*, 3> outcomes{"complete", "skip", "fail"};
        const double p = real(0, 1);
        line = fmt::format("ads {} show {}", slot, outcomes[p < 0.6 ? 0 : p < 0.8 ? 1 : 2]);
        // Within the cover's allowance: a show answered later would be a slow
        // network, not a stuck cover.
        longest = 2.5;
    }
    if (chance(0.6)) line += " after " + seconds(0, longest);
    return line;
}

std::string Generator::consentSetting() {
    switch (between(0, 5)) {
    case 0: return chance(0.7) ? "consent update ok" : "consent update error";
    case 1: return chance(0.5) ? "consent required yes" : "consent required no";
    case 2: return chance(0.7) ? "consent form available" : "consent form unavailable";
    case 3: return chance(0.7) ? "consent form load ok" : "consent form load error";
    default: return chance(0.7) ? "consent dismiss ok" : "consent dismiss error";
    }
}

// A button on screen: its bound operation, as a tap runs it.
std::string Generator::tap(engine::Runtime& rt) {
    std::vector<const engine::Button*> open, locked, onward;
    for (const engine::Button* b : rt.findObjectsOfType<engine::Button>()) {
        if (b->onClick.empty() || !b->onClick.front().target) continue;
        (b->interactable ? open : locked).push_back(b);
        if (b->interactable && leadsOn(*b)) onward.push_back(b);
    }
    // A locked button now and then: its handler as a tap that got through.
    const bool takeLocked = !locked.empty() && (open.empty() || chance(0.07));
    const bool takeOnward = !takeLocked && !onward.empty() && chance(0.45);
    const std::vector<const engine::Button*>& from = takeLocked ? locked : takeOnward ? onward : open;
    if (from.empty()) return {};
    const engine::Button::Binding& binding =
        from[static_cast<std::size_t>(between(0, static_cast<int>(from.size()) - 1))]->onClick.front();
    const engine::Behaviour* target = binding.target.get();
    if (!target->type() || !rt.types().find(target->type()->name)) return {};
    std::string line = fmt::format("call {}.{}", target->type()->name, binding.operation);
    if (binding.argument) line += fmt::format(" {}", *binding.argument);
    return line;
}

std::string Generator::driving(engine::Runtime& rt) {
    if (rt.loadPending() || rt.activeSceneName() != core::kGamePlayName) return {};
    if (!rt.findObjectOfType<vehicle::VehicleControls>()) return {};
    // The autopilot only where a player would be driving: vehicle placed, no panel, running.
    const bool free = rt.findWithTag("Player") && !panelUp(rt) && rt.timeScale() == 1.0f;
    const double p = real(0, 1);
    if (free && p < 0.35) return "drive autopilot 60";
    if (free && p < 0.42) return "drive crash 20";
    return fmt::format("drive {:.2f} {:.2f} {}", real(-1, 1), real(-1, 1), seconds(0.1, 3));
}

std::string Generator::deviceEvent() {
    switch (between(0, 9)) {
    case 0:
    case 1:
        background_ = !chance(0.1); // now and then a second foreground notice instead
        return background_ ? "app background" : "app foreground";
    case 2: return fmt::format("clock {}", chance(0.2) ? seconds(3.5, 5) : seconds(0.01, 1));
    case 3:
    case 4: return "key release Escape";
    case 5: return "key release Home";
    case 6: return "key hold Menu " + seconds(0.05, 1);
    case 7:
    case 8:
        return fmt::format("drag {} {} {} {} {}", between(0, 1920), between(0, 1080), between(0, 1920),
                           between(0, 1080), seconds(0.05, 1.5));
    default: return fmt::format("touches {} {}", between(1, 4), seconds(0.05, 1));
    }
}

std::string Generator::next(engine::Runtime& rt, const Watch& watch) {
    if (background_) {
        // Nobody touches a game that is not on screen: time passes, the
        // networks answer, the clock moves, until the app comes back.
        const double p = real(0, 1);
        if (p < 0.4) {
            background_ = chance(0.05); // now and then a second background notice
            return background_ ? "app background" : "app foreground";
        }
        if (p < 0.6) return "wait " + seconds(0.05, 3);
        if (p < 0.8) return adSetting();
        return fmt::format("clock {}", chance(0.3) ? seconds(3.5, 5) : seconds(0.01, 1));
    }
    const bool covered =
        watch.adBusy() || activeNamed(rt, "loadingPannel") || rt.activeSceneName() == core::kLoadingName;
    // A scene load asked for takes effect with the next frame; a second finger may still tap before it.
    const int taps = covered ? 0 : rt.loadPending() ? 4 : 40;
    const bool inLevel = rt.activeSceneName() == core::kGamePlayName && rt.findObjectOfType<vehicle::VehicleControls>();
    struct Choice {
        int weight;
        std::function<std::string()> make;
    };
    const Choice choices[] = {
        {taps, [&] { return tap(rt); }},
        {inLevel ? 18 : 0, [&] { return driving(rt); }},
        {12, [&] { return chance(0.85) ? "wait " + seconds(0.05, 2.5) : "wait " + seconds(3, 9); }},
        {5, [&] { return fmt::format("frames {}", between(1, 20)); }},
        {10, [&] { return adSetting(); }},
        {2, [&] { return consentSetting(); }},
        {13, [&] { return deviceEvent(); }},
    };
    int total = 0;
    for (const Choice& c : choices) total += c.weight;
    int pick = between(0, total - 1);
    for (const Choice& c : choices) {
        if (pick >= c.weight) {
            pick -= c.weight;
            continue;
        }
        std::string line = c.make();
        if (!line.empty()) return line;
        break;
    }
    return "frames 1";
}

} // namespace monkey
