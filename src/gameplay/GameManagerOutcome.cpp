// GameManager: how a level ends and how the player leaves it.
#include "ads/AdsManager.h"
#include "core/Levels.h"
#include "core/PrefKeys.h"
#include "core/SceneIndex.h"
#include "core/StorePages.h"
#include "engine/Runtime.h"
#include "gameplay/DriveClock.h"
#include "gameplay/GameManager.h"

namespace gameplay {

namespace keys = core::keys;

namespace {
// The ad manager lives for the whole run; a run without one shows no ads.
template <class Call>
void withAds(engine::Runtime& runtime, Call&& call) {
    if (ads::AdsManager* manager = ads::AdsManager::instance(runtime).get()) call(*manager);
}
} // namespace

void GameManager::click() {
    if (engine::AudioSource* sound = audioo.get()) sound->play();
}

void GameManager::LevelCompleted() {
    engine::PrefStore& store = runtime().store();
    engine::setActive(vehicleControls, false);
    if (store.readInt(keys::LevelCompleted) <= cross().CurrentLevel - 1)
        store.writeInt(keys::LevelCompleted, store.readInt(keys::LevelCompleted) + 1);

    if (store.readInt(keys::RateUs) <= 1) {
        invoke(&GameManager::ShowLBanner, 1.5f);
        store.writeInt(keys::RateUs, store.readInt(keys::RateUs) + 1);
    } else if (store.readInt(keys::RateUs) == 2) {
        engine::setActive(RateUsPanel, true);
        store.writeInt(keys::RateUs, 0);
    } else {
        engine::setActive(RateUsPanel, false);
        invoke(&GameManager::ShowLBanner, 0.5f);
    }

    invoke(&GameManager::completeHandle, 0.5f);
    if (const int vehicle = core::vehicleUnlockedAt(cross().CurrentLevel)) store.writeInt(keys::buy(vehicle), 1);
    recordBestTime();
    withAds(runtime(), [](auto& ads) { ads.InterstitialAdmob_AltInterstitial(); });
}

// Only a drive the clock timed to the finish counts: a completion called
// with no drive behind it has no time to keep. A stored time of 0 or less
// is no time at all, so any drive beats it.
void GameManager::recordBestTime() {
    const DriveClock* clock = driveClock.get();
    if (!clock || !clock->stopped()) return;
    engine::PrefStore& store = runtime().store();
    const std::string key = keys::bestTime(cross().CurrentLevel);
    const std::int32_t ms = clock->milliseconds();
    if (!store.contains(key) || store.readInt(key) <= 0 || ms < store.readInt(key)) store.writeInt(key, ms);
}

void GameManager::completeHandle() {
    engine::setActive(CompletePanel, true);
    withAds(runtime(), [](auto& ads) { ads.ShowAbBannerWithShowF(); });
}

void GameManager::ShowLBanner() {
    withAds(runtime(), [](auto& ads) { ads.ShowLargeAdmobBanner(); });
}

void GameManager::Rateus() {
    openStorePage(gameAppId);
    engine::setActive(RateUsPanel, false);
    click();
}

void GameManager::Later() {
    engine::setActive(RateUsPanel, false);
    withAds(runtime(), [](auto& ads) { ads.ShowLargeAdmobBanner(); });
    click();
}

void GameManager::RateNaver() {
    // 3 is the value LevelCompleted neither raises nor resets, which stops the rating panel from
    // coming back.
    runtime().store().writeInt(keys::RateUs, 3);
    engine::setActive(RateUsPanel, false);
}

void GameManager::LevelFailed() {
    invoke(&GameManager::failHundle, 1.5f);
    engine::setActive(vehicleControls, false);
    withAds(runtime(), [](auto& ads) { ads.InterstitialAdmob_AltInterstitial(); });
}

void GameManager::failHundle() {
    engine::setActive(FailedPanel, true);
    runtime().setTimeScale(1.0f);
    withAds(runtime(), [](auto& ads) {
        ads.ShowAbBannerWithShowF();
        ads.ShowLargeAdmobBanner();
    });
}

void GameManager::Pause() {
    engine::setActive(PausePanel, true);
    engine::setActive(vehicleControls, false);
    runtime().setTimeScale(0.0f);
    click();
    withAds(runtime(), [](auto& ads) {
        ads.ShowLargeAdmobBanner();
        ads.ForPaused_AltInterstitial_InterstitialAdmob();
        ads.ShowAbBannerWithShowF();
    });
}

void GameManager::Resume() {
    runtime().setTimeScale(1.0f);
    engine::setActive(PausePanel, false);
    click();
    engine::setActive(vehicleControls, true);
    withAds(runtime(), [](auto& ads) {
        ads.HideLargeAdmobBanner();
        ads.HideAbBanner();
    });
}

void GameManager::Retry() {
    engine::setActive(vehicleControls, true);
    runtime().setTimeScale(1.0f);
    runtime().loadScene(core::kGamePlay);
    click();
    withAds(runtime(), [](auto& ads) {
        ads.HideLargeAdmobBanner();
        ads.HideAbBanner();
    });
}

void GameManager::mainMenu() {
    engine::setActive(vehicleControls, true);
    runtime().setTimeScale(1.0f);
    runtime().loadScene(core::kMenu);
    withAds(runtime(), [](auto& ads) { ads.HideLargeAdmobBanner(); });
}

// Only a completion moves the unlock frontier: the way back to the list opens
// nothing, whatever the level's outcome. The medium rectangle belongs to the
// panel being left, as on the way to the menu.
void GameManager::LoadLevels() {
    cross().isNext = true;
    runtime().loadScene(core::kMenu);
    click();
    withAds(runtime(), [](auto& ads) { ads.HideLargeAdmobBanner(); });
}

void GameManager::CurrentSceneLevels() {
    cross().CurrentLevel += 1;
    if (cross().CurrentLevel > core::kLevelCount) cross().CurrentLevel = 1;
    invoke(&GameManager::NextLevels, 0.5f);
    click();
    withAds(runtime(), [](auto& ads) {
        ads.HideLargeAdmobBanner();
        ads.HideAbBanner();
    });
}

void GameManager::NextLevels() { runtime().loadScene(core::kGamePlay); }

void GameManager::openStorePage(const std::string& appId) {
    // Built only from the scene's own configuration, handed over as one address.
    runtime().device().openUrl(core::storeDetailsPage(appStoreAddress, appId));
}

// The comma runs both calls in order: the page is opened first, then the click sound plays.
void GameManager::promoGame1() { openStorePage(promoAppId1), click(); }
void GameManager::promoGame2() { openStorePage(promoAppId2), click(); }
void GameManager::promoGame3() { openStorePage(promoAppId3), click(); }
void GameManager::promoGame4() { openStorePage(promoAppId4), click(); }
void GameManager::promoGame5() { openStorePage(promoAppId5), click(); }

} // namespace gameplay
