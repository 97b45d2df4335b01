#pragma once
// The controller of the scene "Menu". Its jobs live in one file each:
// creation and first frame (MainMenu.cpp), panel navigation
// (MainMenuPanels.cpp), sound, control mode, pages, consent and the rewarded
// buttons (MainMenuSettings.cpp), the vehicle panel (MainMenuVehicles.cpp) and
// the level choice (MainMenuLevels.cpp).
#include "core/CrossSceneState.h"
#include "core/StorePages.h"
#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SessionInstance.h"
#include "engine/Ui.h"
#include "vehicle/VehicleSettings.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace menu {

class MainMenu : public engine::BehaviourOf<MainMenu> {
public:
    static constexpr std::string_view kTypeName = "MainMenu";
    static void describe(engine::TypeBuilder<MainMenu>& type);

    using ObjectRef = engine::Ref<engine::GameObject>;

    // Scene references, filled by the scene.
    ObjectRef MenuPanel;
    ObjectRef ExitPanel;
    ObjectRef SettingPanel;
    ObjectRef CarsSelection;
    ObjectRef LevelsSelection;
    ObjectRef buyBtn;
    ObjectRef loadingPannel;
    ObjectRef selectCar;
    std::vector<ObjectRef> Truck;     // entry n is vehicle n + 1
    std::vector<ObjectRef> carButton; // entry 0 on at vehicle 1, entry 1 on at vehicle 5
    ObjectRef CostofcarImage1, CostofcarImage2, CostofcarImage3, CostofcarImage4; // lock notes of vehicles 2..5
    ObjectRef classicLevels;
    ObjectRef settings1, settings2, settings3, settings4, settings5; // detail displays of vehicles 1..5
    std::vector<engine::Ref<engine::Button>> LevelButton;            // entry i starts level i + 1
    engine::Ref<engine::AudioSource> click;
    ObjectRef menuCamera;
    ObjectRef selectionCam;
    ObjectRef soundOnn;
    ObjectRef soundOff;
    engine::Ref<engine::AudioSource> bg; // plays on its own; no operation touches it
    ObjectRef rewardedbtn1, rewardedbtn2, rewardedbtn3, rewardedbtn4;

    // Web pages (scene configuration): the app store's address with this
    // game's, the publisher's and five other titles' identifiers there.
    std::string appStoreAddress{core::kStoreAddress};
    std::string gameAppId;
    std::string developerId;
    std::string privacyPolicyAddress;
    std::string promoAppId1, promoAppId2, promoAppId3, promoAppId4, promoAppId5;

    // The cross-scene values (CurrentLevel, CarIndex, ...) of this session.
    core::CrossSceneState& cross() { return core::crossScene(runtime()); }
    static const engine::SessionInstance<MainMenu> instance;

    void awake() override;
    void start() override;
    void update() override; // the vehicle display

    // Panels.
    void Play();
    void Setting();
    void Back();
    void classicMode();
    void ParkingLotMode();
    void exitBtn();
    void yes();
    void no();

    // Settings, pages, consent and rewarded ads.
    void soundon();
    void soundof();
    void gyro();
    void str();
    void btnArrow();
    void MoreGame();
    void RateUs();
    void Privacy();
    void promoGame1();
    void promoGame2();
    void promoGame3();
    void promoGame4();
    void promoGame5();
    void ShowConsentForm();
    void rewardedVideo();
    void rewarded1();
    void rewarded2();
    void rewarded3();
    void rewarded4();

    // Vehicles.
    void CarForword();
    void CarBackWord();
    void SelectCars();
    void buyCarBtn();

    // Levels.
    void Levels(int levelsCounter);

private:
    // Delayed second halves.
    void settingHandle();
    void exitHandle();
    void NextLevel();

    void playClick();
    void setControlMode(vehicle::ControlMode mode);
    void openPage(const std::string& address);
    void openStorePage(const std::string& appId);
    void applyStoredSound();
    void unlockLevelButtons();

    engine::Ref<vehicle::VehicleSettings> vehicleSettingsInstance;
};

} // namespace menu
