#include "app/Autoplay.h"

#include "app/AutoplayChoices.h"
#include "app/GameSession.h"
#include "core/CrossSceneState.h"
#include "core/Levels.h"
#include "core/PrefKeys.h"
#include "core/SceneIndex.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "gameplay/Autopilot.h"
#include "menu/MainMenu.h"
#include "scenario/ExitStatus.h"
#include "scenes/ObjectNames.h"
#include "vehicle/VehicleControls.h"

#include <fmt/format.h>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

namespace names = scenes::names;
namespace {

constexpr long kSecond = 60; // frames

// The objects of one name, searched for once: a wait that checks them every
// frame reads a few references instead of searching the whole scene. Once all
// of them are gone (a scene load) it looks again, for the new scene's.
class Watched {
public:
    // A name that no object of the scene has is a mistake in the autoplay, not a wait.
    Watched(const engine::Runtime& rt, std::string_view name) : rt_(rt), name_(name) {
        resolve();
        if (objects_.empty())
            throw std::logic_error(fmt::format("no object {} to watch (scene {})", name, rt.activeSceneName()));
    }
    bool active() {
        if (!objects_.empty() && std::none_of(objects_.begin(), objects_.end(), [](const auto& o) { return bool(o); }))
            resolve();
        return std::any_of(objects_.begin(), objects_.end(), [](const engine::Ref<const engine::GameObject>& o) {
            return o && !o->destroying() && o->activeInHierarchy();
        });
    }

private:
    void resolve() {
        objects_.clear();
        for (const engine::GameObject* o : rt_.findAllNamed(name_)) objects_.emplace_back(o);
    }
    const engine::Runtime& rt_;
    std::string name_;
    std::vector<engine::Ref<const engine::GameObject>> objects_;
};

class Player {
public:
    explicit Player(GameSession& session) : rt_(session.runtime()) {
        rt_.trace().setSink([this](std::string_view event) { hear(event); });
    }
    ~Player() { rt_.trace().setSink({}); }

    engine::Runtime& rt() { return rt_; }

    void frames(long n) {
        for (long i = 0; i < n; ++i) rt_.frame();
    }
    template <class Done>
    bool until(Done done, long limit) {
        for (long i = 0; i < limit; ++i) {
            if (done()) return true;
            rt_.frame();
        }
        return done();
    }
    // Whether an object of that name is on; the scene must have one.
    bool active(std::string_view name) const {
        const std::vector<engine::GameObject*> found = rt_.findAllNamed(name);
        if (found.empty()) throw std::logic_error(fmt::format("no object {} in scene {}", name, rt_.activeSceneName()));
        return std::any_of(found.begin(), found.end(),
                           [](const engine::GameObject* o) { return o->activeInHierarchy(); });
    }
    // A tap on the named button; it must be on screen and interactable.
    void press(std::string_view name) {
        for (engine::GameObject* o : rt_.findAllNamed(name))
            if (auto* b = o->getComponent<engine::Button>(); b && b->press()) {
                rt_.frame();
                return;
            }
        throw std::runtime_error(
            fmt::format("the button {} is not there to press (scene {})", name, rt_.activeSceneName()));
    }
    // The sandbox viewer watches each full-screen ad to its end (a second by
    // default): wait for the cover to go and the ad to run out before tapping on.
    void waitForAds() {
        Watched cover(rt_, names::adLoadingScreen);
        until([&] { return !cover.active(); }, 20 * kSecond);
        frames(2 * kSecond);
    }

    std::map<std::string, int> adsShown;
    int rewardsPaid = 0;

private:
    void hear(std::string_view event) {
        // "ad SLOT show": the viewer sees it until the network reports the close.
        if (event.starts_with("ad ") && event.ends_with(" show")) {
            ++adsShown[std::string(event.substr(3, event.size() - 8))];
        } else if (event == "sound rewardGrantedSound") {
            ++rewardsPaid;
        }
    }

    engine::Runtime& rt_;
};

int newestUnlockedVehicle(engine::PrefStore& store) {
    int newest = 1;
    for (int k = 2; k <= core::kVehicleCount; ++k)
        if (store.readInt(core::keys::buy(k)) == 1) newest = k;
    return newest;
}

// On the vehicle panel: the arrows until vehicle k is on show, then select.
// Returns the vehicle selected, the one that drives.
int chooseVehicle(Player& p, int vehicle) {
    for (int step = 0; step < core::kVehicleCount && core::crossScene(p.rt()).CarIndex != vehicle - 1; ++step)
        p.press(names::CarForwordButton);
    if (!p.active(names::selectCar)) { // still locked: the first vehicle always drives
        while (core::crossScene(p.rt()).CarIndex != 0) p.press(names::CarBackWordButton);
    }
    p.press(names::selectCar);
    return core::crossScene(p.rt()).CarIndex + 1;
}

void chooseLevel(Player& p, int level) {
    p.press(names::LevelButton(level - 1));
    if (!p.until([&] { return p.rt().activeSceneName() == core::kGamePlayName; }, 5 * kSecond))
        throw std::runtime_error(fmt::format("level {} did not start", level));
    p.frames(2);
}

enum class Outcome { Completed, Failed };

// A gift picked up on the way opens the offer, which holds the car: take the coins and drive on.
void takeTheGiftsCoins(Player& p) {
    p.press(names::rewardCoinsBtn);
    p.waitForAds();
    if (p.active(names::claimCloseBtn))
        p.press(names::claimCloseBtn);
    else if (p.active(names::closeRewardBtn))
        p.press(names::closeRewardBtn);
}

Outcome playLevel(Player& p, const content::GameContent& content, int level) {
    if (p.active(names::tutorialPanel)) p.press(names::okButton);
    auto* controls = p.rt().findObjectOfType<vehicle::VehicleControls>();
    if (!controls) throw std::runtime_error("no driving controls in the level");
    const engine::Ref<vehicle::VehicleControls> held(*controls);
    gameplay::Autopilot pilot(p.rt(), content.levels[static_cast<std::size_t>(level - 1)], *controls);
    Watched complete(p.rt(), names::CompletePanel);
    Watched failed(p.rt(), names::FailedPanel);
    Watched offer(p.rt(), names::rewardPannel);
    for (;;) {
        const bool ended = p.until(
            [&] {
                if (complete.active() || failed.active() || offer.active()) return true;
                if (held && held->gameObject().activeInHierarchy()) pilot.drive();
                return false;
            },
            180 * kSecond);
        if (!ended) throw std::runtime_error(fmt::format("level {} neither ended nor failed in 180 s", level));
        if (complete.active() || failed.active()) break;
        takeTheGiftsCoins(p);
        if (offer.active()) p.press(names::closeRewardBtn);
        if (offer.active()) throw std::runtime_error(fmt::format("level {}: the gift's offer would not close", level));
    }
    p.waitForAds();
    if (p.active(names::RateUsPanel)) p.press(names::laterBtn);
    if (p.active(names::rewardPannel)) takeTheGiftsCoins(p);
    return p.active(names::CompletePanel) ? Outcome::Completed : Outcome::Failed;
}

} // namespace

int runAutoplay(GameSession& session, const AutoplayOptions& options, std::ostream& out) {
    const auto wallStart = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    checkAutoplayChoices(session.runtime().store(), options);
    Player p(session);
    engine::Runtime& rt = p.rt();
    const content::GameContent& content = session.content();

    session.start(std::nullopt);
    if (!p.until([&] { return rt.activeSceneName() == core::kMenuName; }, 10 * kSecond))
        throw std::runtime_error("the menu never came");
    p.frames(kSecond / 2);
    // A player's first tap is often the free reward: the plain menu payout.
    p.press(names::rewardedVideoButton);
    p.waitForAds();

    int vehicle = options.vehicle.value_or(newestUnlockedVehicle(rt.store()));
    p.press(names::PlayButton);
    vehicle = chooseVehicle(p, vehicle);
    chooseLevel(p, options.firstLevel);

    int completed = 0, failures = 0;
    bool allDone = true;
    for (int level = options.firstLevel;;) {
        const double gameStart = rt.time().time;
        int attempts = 1;
        Outcome outcome = playLevel(p, content, level);
        while (outcome == Outcome::Failed && attempts < options.attemptsPerLevel) {
            ++failures, ++attempts;
            p.press(names::failedRetryBtn);
            p.frames(2);
            outcome = playLevel(p, content, level);
        }
        if (outcome == Outcome::Failed) {
            ++failures;
            allDone = false;
            out << fmt::format("level {:2}  vehicle {}  FAILED after {} attempts\n", level, vehicle, attempts);
            break;
        }
        ++completed;
        out << fmt::format("level {:2}  vehicle {}  completed in {:5.1f} s{}  LevelCompleted {}  Cash {}\n", level,
                           vehicle, rt.time().time - gameStart,
                           attempts > 1 ? fmt::format(" ({} tries)", attempts) : "",
                           rt.store().readInt(core::keys::LevelCompleted), rt.store().readInt(core::keys::Cash));
        // A progress line, so out now: through a pipe it would otherwise wait for the exit.
        out.flush();
        if (level == options.lastLevel) break;
        const int next = level % core::kLevelCount + 1;

        const int newest = newestUnlockedVehicle(rt.store());
        if (!options.vehicle && newest != vehicle) {
            // A new vehicle: back to the level list, over to the vehicle panel, take it.
            p.press(names::levelListBtn);
            p.until([&] { return rt.activeSceneName() == core::kMenuName; }, 5 * kSecond);
            p.frames(2);
            p.press(names::LevelsBackButton);
            vehicle = chooseVehicle(p, newest);
            chooseLevel(p, next);
        } else {
            Watched complete(rt, names::CompletePanel);
            p.press(names::nextLevelBtn);
            if (!p.until(
                    [&] {
                        return rt.loadPending() == false && rt.activeSceneName() == core::kGamePlayName &&
                               !complete.active();
                    },
                    5 * kSecond))
                throw std::runtime_error("the next level did not start");
            p.frames(2);
        }
        level = next;
    }

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    std::string ads;
    for (const auto& [slot, count] : p.adsShown) ads += fmt::format("{}{} {}", ads.empty() ? "" : ", ", slot, count);
    int unlocked = 1;
    for (int k = 2; k <= core::kVehicleCount; ++k) unlocked += rt.store().readInt(core::keys::buy(k)) == 1;
    out << fmt::format(
        "summary: {} levels completed, {} failures; ads shown: {}; rewards paid {}; Cash {}; "
        "LevelCompleted {}, vehicles unlocked {}; {:.1f} s of game time in {:.2f} s ({:.2f} s CPU)\n",
        completed, failures, ads.empty() ? "none" : ads, p.rewardsPaid, rt.store().readInt(core::keys::Cash),
        rt.store().readInt(core::keys::LevelCompleted), unlocked, rt.time().time, wall, cpu);
    return allDone ? scenario::exit_status::kOk : scenario::exit_status::kNotHeld;
}

} // namespace app
