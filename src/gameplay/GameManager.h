#pragma once
// The controller of the scene "GamePlay": prepares the chosen level and
// vehicle on start, shows the level number, switches the driving control mode.
#include "core/CrossSceneState.h"
#include "core/StorePages.h"
#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "vehicle/VehicleSettings.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gameplay {

class Attempt;
class DriveClock;

class GameManager : public engine::BehaviourOf<GameManager> {
public:
    static constexpr std::string_view kTypeName = "GameManager";
    static void describe(engine::TypeBuilder<GameManager>& type);

    // Scene references, filled by the scene.
    std::vector<engine::Ref<engine::GameObject>> Levels;             // entry N - 1 is level N
    std::vector<engine::Ref<engine::GameObject>> Cars;               // entry k - 1 is vehicle k
    std::vector<engine::Ref<engine::GameObject>> InstantiationPoint; // spawn of level N at N - 1
    engine::Ref<engine::GameObject> CompletePanel;
    engine::Ref<engine::GameObject> FailedPanel;
    engine::Ref<engine::GameObject> PausePanel;
    engine::Ref<engine::GameObject> RateUsPanel;
    engine::Ref<engine::AudioSource> audioo;
    engine::Ref<engine::AudioSource> crash;
    engine::Ref<engine::GameObject> steeringControllsButton;
    engine::Ref<engine::GameObject> tiltControlsButton;
    engine::Ref<engine::GameObject> buttonControlsButton;
    engine::Ref<engine::GameObject> crashh;
    engine::Ref<engine::GameObject> vehicleControls;
    engine::Ref<engine::GameObject> tutorialPanel;
    engine::Ref<engine::AudioSource> startEngine;
    engine::Ref<engine::Text> missions;
    engine::Ref<Attempt> attempt;       // this try at the level: its one outcome
    engine::Ref<DriveClock> driveClock; // the attempt's time, kept as the level's best
    std::int32_t stage = 0;

    // Web addresses: the app store's address, this game's and five other
    // titles' identifiers there (scene configuration).
    std::string appStoreAddress{core::kStoreAddress};
    std::string gameAppId;
    std::string promoAppId1, promoAppId2, promoAppId3, promoAppId4, promoAppId5;

    // The cross-scene values (flevelno, isNext, carrier_Bool, ...) of this session.
    core::CrossSceneState& cross() { return core::crossScene(runtime()); }

    void awake() override;
    void start() override;
    void update() override;

    // Buttons.
    void btnArrow();
    void gyro();
    void str();
    void ok();

    // Outcome and navigation.
    void LevelCompleted();
    void LevelFailed();
    void Rateus();
    void Later();
    void RateNaver();
    void Pause();
    void Resume();
    void Retry();
    void mainMenu();
    void LoadLevels();
    void CurrentSceneLevels();
    void promoGame1();
    void promoGame2();
    void promoGame3();
    void promoGame4();
    void promoGame5();

private:
    // Delayed second halves.
    void completeHandle();
    void ShowLBanner();
    void failHundle();
    void NextLevels();

    void recordBestTime();
    void openStorePage(const std::string& appId);
    void click();

    vehicle::VehicleSettings* settings();
    void placeVehicle();
    void activateLevel();
    void applyStoredControlMode();

    engine::Ref<vehicle::VehicleSettings> vehicleSettingsInstance;
};

} // namespace gameplay
