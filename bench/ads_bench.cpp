// A fallback chain call with its readiness tests, as a button press pays for
// it. The networks here answer nothing and keep nothing, so every iteration
// does the same work and only the game's side is measured.
#include "adnet/AdNetworks.h"
#include "ads/AdsManager.h"
#include "ads/InterstitialAdsAlt.h"
#include "ads/RewardedAdsAlt.h"
#include "engine/Runtime.h"
#include "rewards/RewardManager.h"
#include "scenes/AdsObjects.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class IdleBanner final : public adnet::BannerView {
public:
    void loadAd(const adnet::AdRequest&) override {}
    void show() override {}
    void hide() override {}
    void destroy() override {}
    std::optional<adnet::ResponseInfo> responseInfo() const override { return std::nullopt; }
};

// Always showable, never used up: a show costs the call and nothing more.
class ReadyInterstitial final : public adnet::InterstitialAd {
public:
    bool canShowAd() const override { return true; }
    void destroy() override {}
    const adnet::ResponseInfo& responseInfo() const override { return info_; }
    void show() override { benchmark::ClobberMemory(); }

private:
    adnet::ResponseInfo info_;
};

class IdleConsent final : public adnet::ConsentService {
public:
    void requestConsentInfoUpdate(const adnet::ConsentRequestParameters&, adnet::ConsentCallback) override {}
    bool isConsentFormAvailable() const override { return false; }
    adnet::ConsentStatus consentStatus() const override { return adnet::ConsentStatus::Unknown; }
    void loadForm(adnet::ConsentFormCallback) override {}
};

class IdlePrimary final : public adnet::PrimaryNetwork {
public:
    void initialize(std::function<void()>) override {}
    adnet::AdSize anchoredAdaptiveBannerSize(int) const override { return adnet::AdSize::banner(); }
    std::shared_ptr<adnet::BannerView> createBanner(const std::string&, adnet::AdSize, adnet::AdPosition) override {
        return std::make_shared<IdleBanner>();
    }
    void loadInterstitial(const std::string&, const adnet::AdRequest&, LoadCallback<adnet::InterstitialAd>) override {}
    void loadRewarded(const std::string&, const adnet::AdRequest&, LoadCallback<adnet::RewardedAd>) override {}
    void loadRewardedInterstitial(const std::string&, const adnet::AdRequest&,
                                  LoadCallback<adnet::RewardedInterstitialAd>) override {}
    void loadAppOpen(const std::string&, const adnet::AdRequest&, LoadCallback<adnet::AppOpenAd>) override {}
    adnet::Subscription subscribeAppState(AppStateHandler) override { return {}; }
    adnet::ConsentService& consent() override { return consent_; }

private:
    IdleConsent consent_;
};

class IdleSecondary final : public adnet::SecondaryNetwork {
public:
    void initialize(const std::string&, bool, adnet::SecondaryInitListener) override {}
    bool isInitialized() const override { return true; }
    void load(const std::string&, adnet::SecondaryLoadListener) override {}
    void show(const std::string&, adnet::SecondaryShowListener) override {}
};

class IdleNetworks final : public adnet::AdNetworks {
public:
    adnet::PrimaryNetwork& primary() override { return primary_; }
    adnet::SecondaryNetwork& secondary() override { return secondary_; }

private:
    IdlePrimary primary_;
    IdleSecondary secondary_;
};

// The menu with the whole-run objects set up and nothing of either network ready.
struct Game {
    Game() {
        rt.addSystem(std::make_unique<IdleNetworks>());
        rt.log().addSink([](engine::LogLevel, std::string_view text) { benchmark::DoNotOptimize(text.data()); });
        rt.boot(0);
        rt.frame();
    }
    ads::AdsManager& manager() { return *ads::AdsManager::instance(rt); }

    engine::Runtime rt{{{0, "Menu", [](engine::Runtime& r) {
                             scenes::buildAdsObjects(r);
                             scenes::buildRewardDispatcher(r);
                         }}}};
};

// The paused game's chain with the primary interstitial ready: one readiness
// test and the show handed to the network.
void BM_PausedChainShowsThePrimaryInterstitial(benchmark::State& state) {
    Game game;
    ads::AdsManager& m = game.manager();
    m.interstitial.hold(std::make_shared<ReadyInterstitial>());
    for (auto _ : state) m.ForPaused_InterstitialAdmob_AltInterstitial();
}
BENCHMARK(BM_PausedChainShowsThePrimaryInterstitial);

// A four-format chain with nothing ready: four readiness tests, then the last
// resort, the secondary load with its log line. The flag it raises is lowered
// again so that every press finds nothing ready.
void BM_FourFormatChainFallsToItsLastResort(benchmark::State& state) {
    Game game;
    ads::AdsManager& m = game.manager();
    ads::RewardedAdsAlt& secondary = *ads::RewardedAdsAlt::instance(game.rt);
    for (auto _ : state) {
        secondary.rewardedAdReady = false;
        m.Rewarded4Methods_AltRewarded_RewardedAdmob_RewardedInterAdmob_AdmobInterstitial();
    }
}
BENCHMARK(BM_FourFormatChainFallsToItsLastResort);

// The level-end chain with nothing ready: two readiness tests, then a primary
// request (nothing held to destroy) with its log line and load handler.
void BM_InterstitialChainRequestsWhenNothingIsReady(benchmark::State& state) {
    Game game;
    ads::AdsManager& m = game.manager();
    ads::InterstitialAdsAlt* secondary = ads::InterstitialAdsAlt::instance(game.rt).get();
    for (auto _ : state) {
        secondary->altinterstitialReady = false;
        m.InterstitialAdmob_AltInterstitial();
    }
}
BENCHMARK(BM_InterstitialChainRequestsWhenNothingIsReady);

} // namespace
