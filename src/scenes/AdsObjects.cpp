#include "scenes/AdsObjects.h"

#include "ads/AdUnits.h"
#include "ads/AdsInitializer.h"
#include "ads/AdsManager.h"
#include "ads/GDPRScript.h"
#include "ads/InterstitialAdsAlt.h"
#include "ads/LargeBannerLoadingHandle.h"
#include "ads/RewardedAdsAlt.h"
#include "rewards/RewardManager.h"
#include "scenes/ObjectNames.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneUi.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace scenes {

using engine::GameObject;

namespace {

// The publisher's production identifiers belong here; the shipped scene runs
// in test mode, which replaces them all at set-up.
constexpr ads::AdUnits kProductionAdUnits{
    .app = "ca-app-pub-0000000000000000~0000000000",
    .banner = "ca-app-pub-0000000000000000/0000000001",
    .abBanner = "ca-app-pub-0000000000000000/0000000002",
    .largeBanner = "ca-app-pub-0000000000000000/0000000003",
    .interstitial = "ca-app-pub-0000000000000000/0000000004",
    .rewarded = "ca-app-pub-0000000000000000/0000000005",
    .rewardedInterstitial = "ca-app-pub-0000000000000000/0000000006",
    .appOpen = "ca-app-pub-0000000000000000/0000000007",
};
constexpr std::string_view kSecondaryGameId = "5000000";

// Fills a described field, private ones included, as a scene file does.
template <class T>
void setSceneField(T& component, std::string_view name, engine::Value value) {
    const engine::Field* field = T::typeInfo().field(name);
    if (!field || !field->set(component, value))
        throw std::logic_error(std::string(T::kTypeName) + " has no field " + std::string(name) + " of that kind");
}

} // namespace

// Each behaviour is filled as a prototype and copied onto its object: outside
// a scene load a component wakes as it is added, and it must wake with its
// scene data in place, so that a scenario's `config` goes over that data.
std::vector<GameObject*> buildAdsObjects(engine::Runtime& rt) {
    GameObject& adsRoot = object(rt, "AdsManager");
    ads::AdsManager manager;
    manager.adLoadingScreen = object(rt, names::adLoadingScreen, &adsRoot);
    manager.topBannerBg = object(rt, names::topBannerBg, &adsRoot);
    manager.largeBannerBg = object(rt, names::largeBannerBg, &adsRoot);
    GameObject& largeLoading = object(rt, names::largeBannerLoading, &adsRoot);
    manager.largeBannerLoading = largeLoading;
    auto& loadingHandle = largeLoading.addComponent<ads::LargeBannerLoadingHandle>();
    largeLoading.addComponent<engine::Button>().bind(loadingHandle, &ads::LargeBannerLoadingHandle::HideLoadingBG);
    manager.AdLoadedStatus = object(rt, names::AdLoadedStatus, &adsRoot, false);

    manager.idApp = kProductionAdUnits.app;
    manager.idBanner = kProductionAdUnits.banner;
    manager.idAbBanner = kProductionAdUnits.abBanner;
    manager.admob_LargeBannerID = kProductionAdUnits.largeBanner;
    manager.idInterstitial = kProductionAdUnits.interstitial;
    manager.idReward = kProductionAdUnits.rewarded;
    manager.idRewardInterstitial = kProductionAdUnits.rewardedInterstitial;
    manager.idAppOpen = kProductionAdUnits.appOpen;
    manager.bannerAd = false; // it would sit under the adaptive banner
    manager.abBannerAd = true;
    manager.largeBannerAd = true;
    manager.interstitialAd = true;
    manager.rewardedInterstitial = true;
    manager.rewardedVideo = true;
    manager.appOpen = true;
    manager.testAds = true;
    adsRoot.addComponent<ads::AdsManager>(manager);

    // The wrappers first: the initializer starts their loads on its creation.
    GameObject& secondary = object(rt, "AdsInitializer");
    secondary.addComponent<ads::InterstitialAdsAlt>();
    secondary.addComponent<ads::RewardedAdsAlt>();
    ads::AdsInitializer initializer;
    setSceneField(initializer, "_androidGameId", std::string(kSecondaryGameId));
    setSceneField(initializer, "_testMode", true);
    secondary.addComponent<ads::AdsInitializer>(initializer);
    rt.keepAcrossScenes(secondary);

    // Once per run: the consent information is refreshed on its first frame.
    GameObject& consent = object(rt, "GDPRScript");
    consent.addComponent<ads::GDPRScript>();
    rt.keepAcrossScenes(consent);

    layOutAds(adsRoot);
    return {&adsRoot, &secondary, &consent};
}

GameObject& buildRewardDispatcher(engine::Runtime& rt) {
    GameObject& root = object(rt, "RewardManager");
    rewards::RewardManager dispatcher;
    dispatcher.audioSource = audioSource(rt, "audioSource", &root);
    dispatcher.clickSound = {"clickSound", 0.2f};
    dispatcher.rewardGrantedSound = {"rewardGrantedSound", 1.0f};
    root.addComponent<rewards::RewardManager>(dispatcher);
    return root;
}

} // namespace scenes
