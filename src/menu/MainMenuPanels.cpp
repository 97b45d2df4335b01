// MainMenu: moving between the main panel, settings, the exit confirmation
// and the vehicle and level panels.
#include "engine/Runtime.h"
#include "menu/MainMenu.h"
#include "menu/WithAds.h"

namespace menu {

using engine::setActive;

namespace {
bool isActive(const MainMenu::ObjectRef& object) { return object && object->activeSelf(); }
} // namespace

void MainMenu::Play() {
    setActive(MenuPanel, false);
    setActive(CarsSelection, true);
    setActive(selectCar, true);
    setActive(menuCamera, false);
    setActive(selectionCam, true);
    playClick();
}

// The 2 s cover hides the wait for the interstitial; the panel comes whether one shows or not.
void MainMenu::Setting() {
    invoke(&MainMenu::settingHandle, 2.0f);
    setActive(MenuPanel, false);
    setActive(loadingPannel, true);
    playClick();
    withAds(runtime(), [](auto& ads) { ads.InterstitialAdmob_AltInterstitial(); });
}

void MainMenu::settingHandle() {
    setActive(MenuPanel, true);
    setActive(loadingPannel, false);
    setActive(SettingPanel, true); // over the main panel
    withAds(runtime(), [](auto& ads) { ads.ShowLargeAdmobBanner(); });
}

void MainMenu::exitBtn() {
    invoke(&MainMenu::exitHandle, 2.0f);
    playClick();
    setActive(MenuPanel, false);
    setActive(loadingPannel, true);
    withAds(runtime(), [](auto& ads) { ads.AltInterstitial_InterstitialAdmob(); });
}

void MainMenu::exitHandle() {
    setActive(MenuPanel, true);
    setActive(loadingPannel, false);
    setActive(ExitPanel, true); // over the main panel
    withAds(runtime(), [](auto& ads) { ads.ShowLargeAdmobBanner(); });
}

void MainMenu::yes() {
    runtime().device().quit();
    playClick();
}

// The main panel comes back too: the exit confirmation reached through Back
// hides it, and closing onto a menu with no panel would leave no way on.
void MainMenu::no() {
    setActive(ExitPanel, false);
    setActive(MenuPanel, true);
    playClick();
    withAds(runtime(), [](auto& ads) { ads.HideLargeAdmobBanner(); });
}

// One step back from the first open panel, tested in this order.
void MainMenu::Back() {
    if (isActive(CarsSelection)) {
        setActive(selectCar, false);
        setActive(CarsSelection, false);
        setActive(MenuPanel, true);
        setActive(menuCamera, true);
        setActive(selectionCam, false);
    } else if (isActive(LevelsSelection)) {
        setActive(LevelsSelection, false);
        setActive(CarsSelection, true);
        setActive(selectCar, true);
        setActive(menuCamera, false);
        setActive(selectionCam, true);
    } else if (isActive(SettingPanel)) {
        setActive(SettingPanel, false);
        setActive(loadingPannel, false);
        setActive(MenuPanel, true);
        withAds(runtime(), [](auto& ads) { ads.HideLargeAdmobBanner(); });
    } else if (isActive(ExitPanel)) {
        setActive(ExitPanel, false);
        setActive(MenuPanel, true); // the banner stays: only `no` hides it
    } else if (isActive(MenuPanel)) {
        setActive(MenuPanel, false);
        setActive(ExitPanel, true);
        setActive(menuCamera, true);
        setActive(selectionCam, false);
    }
    playClick();
}

void MainMenu::classicMode() { setActive(classicLevels, true); }

void MainMenu::ParkingLotMode() {}

} // namespace menu
