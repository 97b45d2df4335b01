// MainMenu: sound, driving control mode, web pages, the consent form and the
// main panel's rewarded-ad buttons.
#include "ads/GDPRScript.h"
#include "core/ControlModes.h"
#include "core/PrefKeys.h"
#include "core/StorePages.h"
#include "engine/Runtime.h"
#include "menu/MainMenu.h"
#include "menu/WithAds.h"

namespace menu {

namespace keys = core::keys;
using engine::setActive;

void MainMenu::soundon() {
    runtime().store().writeInt(keys::Sounds, 1);
    runtime().audio().setPaused(true);
    setActive(soundOnn, false);
    setActive(soundOff, true);
    playClick(); // unheard under the pause, as on the device
}

void MainMenu::soundof() {
    runtime().store().writeInt(keys::Sounds, 2);
    runtime().audio().setPaused(false);
    setActive(soundOnn, true);
    setActive(soundOff, false);
    playClick();
}

void MainMenu::btnArrow() { setControlMode(vehicle::ControlMode::Buttons); }
void MainMenu::gyro() { setControlMode(vehicle::ControlMode::Tilt); }
void MainMenu::str() { setControlMode(vehicle::ControlMode::Steering); }

// Stored as the gameplay scene stores it: that scene applies "Controller" on
// its start, so without the key the menu's choice would not reach the level.
void MainMenu::setControlMode(vehicle::ControlMode mode) {
    if (!vehicleSettingsInstance) vehicleSettingsInstance = vehicle::VehicleSettings::instance(runtime());
    vehicleSettingsInstance->setMobileControlType(mode);
    runtime().store().writeInt(keys::Controller, core::storedValueOf(mode));
    playClick();
}

// Built only from the scene's own configuration and handed to the device as
// one address: nothing passes through a shell.
void MainMenu::openPage(const std::string& address) {
    runtime().device().openUrl(address);
    playClick();
}

void MainMenu::openStorePage(const std::string& appId) { openPage(core::storeDetailsPage(appStoreAddress, appId)); }

void MainMenu::MoreGame() { openPage(core::storeDeveloperPage(appStoreAddress, developerId)); }
void MainMenu::RateUs() { openStorePage(gameAppId); }
void MainMenu::Privacy() { openPage(privacyPolicyAddress); }
void MainMenu::promoGame1() { openStorePage(promoAppId1); }
void MainMenu::promoGame2() { openStorePage(promoAppId2); }
void MainMenu::promoGame3() { openStorePage(promoAppId3); }
void MainMenu::promoGame4() { openStorePage(promoAppId4); }
void MainMenu::promoGame5() { openStorePage(promoAppId5); }

void MainMenu::ShowConsentForm() {
    if (ads::GDPRScript* consent = ads::GDPRScript::instance(runtime()).get()) consent->loadform();
}

// No click and no request recorded: a payout here is the menu's plain reward.
void MainMenu::rewardedVideo() {
    withAds(runtime(), [](auto& ads) { ads.RewardedAdmob_altRewarded(); });
}
void MainMenu::rewarded1() {
    withAds(runtime(), [](auto& ads) { ads.AltRewarded_RewardedAdmob(); });
}
void MainMenu::rewarded2() {
    withAds(runtime(), [](auto& ads) { ads.AltRewarded_RewardedAdmob(); });
}
void MainMenu::rewarded3() {
    withAds(runtime(), [](auto& ads) { ads.AltRewarded_RewardedAdmob(); });
}
void MainMenu::rewarded4() {
    withAds(runtime(), [](auto& ads) { ads.AltRewarded_RewardedAdmob(); });
}

} // namespace menu
