#pragma once
// A runtime with a loading scene that makes the whole-run advertising objects
// and "Menu" and "GamePlay" scenes that each hold a reward dispatcher, on the
// sandbox networks. Tests script the sandbox, step frames by hand and read
// what the game logged and traced.
#include "adnet/SandboxAdNetworks.h"
#include "ads/AdsManager.h"
#include "ads/InterstitialAdsAlt.h"
#include "ads/RewardedAdsAlt.h"
#include "engine/HeadlessDevice.h"
#include "engine/Runtime.h"
#include "rewards/RewardManager.h"
#include "scenes/AdsObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ads::test {

inline constexpr int kLoading = 0;
inline constexpr int kMenu = 1;
inline constexpr int kGamePlay = 2;

struct LogLine {
    engine::LogLevel level;
    std::string text;
    friend bool operator==(const LogLine&, const LogLine&) = default;
};

inline void PrintTo(const LogLine& line, std::ostream* os) {
    *os << (line.level == engine::LogLevel::Error ? "error " : "info ") << '"' << line.text << '"';
}

inline LogLine info(std::string text) { return {engine::LogLevel::Info, std::move(text)}; }
inline LogLine error(std::string text) { return {engine::LogLevel::Error, std::move(text)}; }

class AdsWorld {
public:
    explicit AdsWorld(engine::Platform platform = engine::Platform::Android)
        : rt(sceneTable(), platform),
          sandbox(rt.addSystem(std::make_unique<adnet::SandboxAdNetworks>(rt.mainThread(), rt.trace()))) {
        rt.log().addSink([this](engine::LogLevel level, std::string_view text) {
            log.push_back({level, std::string(text)});
        });
        rt.trace().setSink([this](std::string_view text) { trace.emplace_back(text); });
    }

    // As a run that starts in the menu: the whole-run objects first, then the
    // scene, and time for every set-up request to load.
    void startInMenu(int settleFrames = 30) {
        for (engine::GameObject* root : scenes::buildAdsObjects(rt)) rt.keepAcrossScenes(*root);
        rt.boot(kMenu);
        frames(settleFrames);
    }
    void startAtLoading(int settleFrames = 30) {
        rt.boot(kLoading);
        frames(settleFrames);
    }
    void configure(const std::string& type, const std::string& field, engine::Value value) {
        rt.config().set(type, field, std::move(value));
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame();
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }
    void loadScene(int index) {
        rt.loadScene(index);
        rt.frame();
    }

    AdsManager& manager() { return *AdsManager::instance(rt); }
    rewards::RewardManager& dispatcher() { return *rewards::RewardManager::instance(rt); }
    InterstitialAdsAlt& altInterstitial() { return *InterstitialAdsAlt::instance(rt); }
    RewardedAdsAlt& altRewarded() { return *RewardedAdsAlt::instance(rt); }
    adnet::SandboxScript& script() { return sandbox.script(); }
    engine::HeadlessDevice& device() { return dynamic_cast<engine::HeadlessDevice&>(rt.device()); }

    bool active(std::string_view name) const {
        const auto found = rt.findAllNamed(name);
        return !found.empty() && found.front()->activeSelf();
    }
    // What was logged or traced from now on.
    void mark() {
        logMark = log.size();
        traceMark = trace.size();
    }
    std::vector<LogLine> logSinceMark() const { return {log.begin() + static_cast<long>(logMark), log.end()}; }
    std::vector<std::string> traceSinceMark() const {
        return {trace.begin() + static_cast<long>(traceMark), trace.end()};
    }
    long logged(std::string_view text) const {
        return std::count_if(log.begin() + static_cast<long>(logMark), log.end(),
                             [&](const LogLine& l) { return l.text == text; });
    }
    long traced(std::string_view text) const {
        return std::count(trace.begin() + static_cast<long>(traceMark), trace.end(), text);
    }

    engine::Runtime rt;
    adnet::SandboxAdNetworks& sandbox;
    std::vector<LogLine> log;
    std::vector<std::string> trace;
    std::size_t logMark = 0;
    std::size_t traceMark = 0;

    // The three scenes with what each builds of the ads' side (also for a
    // runtime built without the sandbox).
    static engine::SceneTable sceneTable() {
        return {
            {kLoading, "Loading", [](engine::Runtime& r) { scenes::buildAdsObjects(r); }},
            {kMenu, "Menu", [](engine::Runtime& r) { scenes::buildRewardDispatcher(r); }},
            {kGamePlay, "GamePlay", [](engine::Runtime& r) { scenes::buildRewardDispatcher(r); }},
        };
    }
};

// Primary formats that have an ad loaded, and secondary flags that are up.
struct Readiness {
    bool interstitial = false;
    bool rewarded = false;
    bool rewardedInterstitial = false;
    bool altInterstitial = false;
    bool altRewarded = false;
};

// Starts in the menu (or the loading scene, which holds no dispatcher) with
// exactly the given formats ready: primary slots that are not to be ready fail
// their set-up load, secondary flags are set.
inline void startReady(AdsWorld& world, const Readiness& ready, bool inLoadingScene = false) {
    auto fill = [&](adnet::AdSlot slot, bool loaded) {
        world.script().setLoad(slot, loaded ? adnet::LoadOutcome::Fill : adnet::LoadOutcome::Error);
    };
    fill(adnet::AdSlot::PrimaryInterstitial, ready.interstitial);
    fill(adnet::AdSlot::PrimaryRewarded, ready.rewarded);
    fill(adnet::AdSlot::PrimaryRewardedInterstitial, ready.rewardedInterstitial);
    if (inLoadingScene)
        world.startAtLoading();
    else
        world.startInMenu();
    world.altInterstitial().altinterstitialReady = ready.altInterstitial;
    world.altRewarded().rewardedAdReady = ready.altRewarded;
    world.mark();
}

class AdsTest : public ::testing::Test, protected AdsWorld {};

} // namespace ads::test
