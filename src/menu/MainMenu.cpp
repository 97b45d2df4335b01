// MainMenu: creation, the first frame and what the scene may reach by name.
#include "menu/MainMenu.h"

#include "core/PrefKeys.h"
#include "engine/Runtime.h"

#include <cstddef>

namespace menu {

namespace keys = core::keys;

const engine::SessionInstance<MainMenu> MainMenu::instance;

void MainMenu::describe(engine::TypeBuilder<MainMenu>& type) {
    type.op("Play", &MainMenu::Play)
        .op("Setting", &MainMenu::Setting)
        .op("Back", &MainMenu::Back)
        .op("classicMode", &MainMenu::classicMode)
        .op("ParkingLotMode", &MainMenu::ParkingLotMode)
        .op("exitBtn", &MainMenu::exitBtn)
        .op("yes", &MainMenu::yes)
        .op("no", &MainMenu::no)
        .op("soundon", &MainMenu::soundon)
        .op("soundof", &MainMenu::soundof)
        .op("gyro", &MainMenu::gyro)
        .op("str", &MainMenu::str)
        .op("btnArrow", &MainMenu::btnArrow)
        .op("MoreGame", &MainMenu::MoreGame)
        .op("RateUs", &MainMenu::RateUs)
        .op("Privacy", &MainMenu::Privacy)
        .op("promoGame1", &MainMenu::promoGame1)
        .op("promoGame2", &MainMenu::promoGame2)
        .op("promoGame3", &MainMenu::promoGame3)
        .op("promoGame4", &MainMenu::promoGame4)
        .op("promoGame5", &MainMenu::promoGame5)
        .op("ShowConsentForm", &MainMenu::ShowConsentForm)
        .op("rewardedVideo", &MainMenu::rewardedVideo)
        .op("rewarded1", &MainMenu::rewarded1)
        .op("rewarded2", &MainMenu::rewarded2)
        .op("rewarded3", &MainMenu::rewarded3)
        .op("rewarded4", &MainMenu::rewarded4)
        .op("CarForword", &MainMenu::CarForword)
        .op("CarBackWord", &MainMenu::CarBackWord)
        .op("SelectCars", &MainMenu::SelectCars)
        .op("buyCarBtn", &MainMenu::buyCarBtn)
        .op("Levels", &MainMenu::Levels);

    // The delayed halves, reached by name.
    type.op("settingHandle", &MainMenu::settingHandle)
        .op("exitHandle", &MainMenu::exitHandle)
        .op("NextLevel", &MainMenu::NextLevel);

    type.field("appStoreAddress", &MainMenu::appStoreAddress)
        .field("gameAppId", &MainMenu::gameAppId)
        .field("developerId", &MainMenu::developerId)
        .field("privacyPolicyAddress", &MainMenu::privacyPolicyAddress)
        .field("promoAppId1", &MainMenu::promoAppId1)
        .field("promoAppId2", &MainMenu::promoAppId2)
        .field("promoAppId3", &MainMenu::promoAppId3)
        .field("promoAppId4", &MainMenu::promoAppId4)
        .field("promoAppId5", &MainMenu::promoAppId5);
}

void MainMenu::awake() {
    runtime().setTimeScale(1.0f);
    instance(runtime()) = *this;
}

// Later steps override earlier ones: the panels are first all put in their
// resting state, then the stored settings and the way back from a level decide.
void MainMenu::start() {
    using engine::setActive;
    runtime().device().setScreenNeverSleeps(true);

    setActive(menuCamera, true);
    setActive(selectionCam, false);

    setActive(MenuPanel, true);
    for (const ObjectRef* panel :
         {&ExitPanel, &SettingPanel, &CarsSelection, &LevelsSelection, &loadingPannel, &selectCar})
        setActive(*panel, false);

    for (std::size_t n = 0; n < Truck.size(); ++n) setActive(Truck[n], n == 0);

    applyStoredSound();
    unlockLevelButtons();

    const bool toLevelList = cross().isNext; // cleared by the gameplay scene, not here
    setActive(MenuPanel, !toLevelList);
    setActive(LevelsSelection, toLevelList);

    for (const ObjectRef* panel : {&ExitPanel, &SettingPanel, &CarsSelection, &selectCar}) setActive(*panel, false);
}

void MainMenu::applyStoredSound() {
    engine::PrefStore& store = runtime().store();
    // Two separate reads, as stored; any other value leaves audio and buttons as the scene made them.
    if (store.readInt(keys::Sounds) == 1) {
        runtime().audio().setPaused(true);
        engine::setActive(soundOnn, false);
        engine::setActive(soundOff, true);
    }
    if (store.readInt(keys::Sounds) == 2) {
        runtime().audio().setPaused(false);
        engine::setActive(soundOnn, true);
        engine::setActive(soundOff, false);
    }
}

// Level button i (level i + 1) is open once i levels are completed.
void MainMenu::unlockLevelButtons() {
    engine::PrefStore& store = runtime().store();
    if (!store.contains(keys::LevelCompleted)) store.writeInt(keys::LevelCompleted, 0);
    const std::int32_t completed = store.readInt(keys::LevelCompleted);
    for (std::size_t i = 0; i < LevelButton.size(); ++i)
        if (engine::Button* button = LevelButton[i].get())
            button->interactable = completed >= static_cast<std::int32_t>(i);
}

void MainMenu::playClick() {
    if (engine::AudioSource* sound = click.get()) sound->play();
}

} // namespace menu
