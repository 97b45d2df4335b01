#include "core/Levels.h"
#include "core/Payouts.h"
#include "gameplay/DriveClock.h"
#include "gameplay/Finishscript.h"
#include "gameplay/GameManager.h"
#include "rewards/GamePlayRewardManager.h"
#include "scenes/AdsObjects.h"
#include "scenes/AppIds.h"
#include "scenes/DriveHud.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelBuilder.h"
#include "scenes/ProgressDisplays.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneUi.h"
#include "vehicle/VehicleControls.h"

#include <fmt/format.h>

namespace scenes {

using engine::GameObject;

namespace {
// The reward offer opened by a gift, its claim panels, and the skins on offer.
void buildGamePlayRewards(engine::Runtime& rt, GameObject& canvas) {
    GameObject& holder = object(rt, "GamePlayRewardManager");
    auto& rewards = holder.addComponent<rewards::GamePlayRewardManager>();
    rewards.playerSkinMatrial = {{"Gold", {0.95f, 0.75f, 0.2f, 1.0f}},
                                 {"Chrome", {0.8f, 0.82f, 0.86f, 1.0f}},
                                 {"Racing green", {0.05f, 0.4f, 0.2f, 1.0f}},
                                 {"Midnight", {0.08f, 0.08f, 0.25f, 1.0f}}};
    rewards.rewardedCoinsText = core::payouts::coinsClaimText(core::payouts::kGamePlayCoins);
    // A message alone: the game has no clock to add time to, and its button says so.
    rewards.rewardedExtraTimeText = "You got 60 extra seconds!";
    rewards.rewardedDoubleRewardText = core::payouts::doubleClaimText(rewards.doubleRewardedCash);
    rewards.rewardedPlayerSkinText = "Your car got a new paint job!";

    GameObject& offer = object(rt, "rewardPannel", &canvas, false);
    rewards.rewardPannel = offer;
    button(rt, "rewardCoinsBtn", &offer, rewards, &rewards::GamePlayRewardManager::RewardForCoinsAndTimeBtn, 3);
    button(rt, "rewardTimeBtn", &offer, rewards, &rewards::GamePlayRewardManager::RewardForCoinsAndTimeBtn, 4);
    button(rt, "rewardSkinBtn", &offer, rewards, &rewards::GamePlayRewardManager::RewardBtn, 1);
    button(rt, "rewardDoubleOfferBtn", &offer, rewards, &rewards::GamePlayRewardManager::RewardForSkipLevelBtn, 2);
    button(rt, "closeRewardBtn", &offer, rewards, &rewards::GamePlayRewardManager::ClosePannel);

    GameObject& claim = object(rt, "clamRewardPannel", &canvas, false);
    rewards.clamRewardPannel = claim;
    rewards.rewardClamText = text(rt, "rewardClamText", &claim);
    button(rt, "claimCloseBtn", &claim, rewards, &rewards::GamePlayRewardManager::ClosePannel);

    rewards.doubleRewardBtn =
        button(rt, "doubleRewardBtn", &canvas, rewards, &rewards::GamePlayRewardManager::RewardBtn, 5, false)
            .gameObject();

    GameObject& doubleClaim = object(rt, "rewardClaimDoublePannel", &canvas, false);
    rewards.rewardClaimDoublePannel = doubleClaim;
    rewards.rewardClamDoubleText = text(rt, "rewardClamDoubleText", &doubleClaim);
    button(rt, "doubleClaimCloseBtn", &doubleClaim, rewards, &rewards::GamePlayRewardManager::ClosePannel);
}
} // namespace

void buildGamePlayScene(engine::Runtime& rt, const content::GameContent& content, core::WorldViewModel& drawn) {
    buildRewardDispatcher(rt);
    GameObject& controller = object(rt, "GameManager");
    auto& gm = controller.addComponent<gameplay::GameManager>();
    gm.gameAppId = app_ids::kGame;
    std::string* promoIds[] = {&gm.promoAppId1, &gm.promoAppId2, &gm.promoAppId3, &gm.promoAppId4, &gm.promoAppId5};
    for (std::size_t i = 0; i < app_ids::kPromos.size(); ++i) *promoIds[i] = app_ids::kPromos[i];

    buildGround(rt);

    for (const levels::LevelData& level : content.levels) {
        BuiltLevel built = buildLevel(rt, level);
        gm.Levels.emplace_back(*built.root);
        gm.InstantiationPoint.emplace_back(*built.spawnPoint);
        drawn.addLevel(std::move(built.drawn));
        if (const auto* finish = built.finishZone->getComponent<gameplay::Finishscript>())
            if (finish->cameraRotate) drawn.addCamera(*finish->cameraRotate);
    }

    // The vehicle models are templates: their holder stays inactive, so the
    // model the controller activates takes part in nothing until it is copied.
    GameObject& templates = object(rt, "VehicleTemplates", nullptr, false);
    GameObject& celebration = object(rt, "particles", &templates);
    drawn.addCelebrationTemplate(celebration);
    for (int k = 1; k <= core::kVehicleCount; ++k) {
        GameObject& car = buildVehicleTemplate(rt, content.vehicles[k - 1], k, templates, celebration);
        gm.Cars.emplace_back(car);
        drawn.addVehicleTemplate(car, k - 1);
    }

    gm.audioo = audioSource(rt, "audioo", &controller);
    gm.crash = audioSource(rt, "crash", &controller, 1.2f);
    gm.startEngine = audioSource(rt, "startEngine", &controller, 1.5f);

    GameObject& canvas = object(rt, "Canvas");
    gm.missions = text(rt, "missions", &canvas, "0");
    auto& title = object(rt, "levelTitle", &canvas).addComponent<LevelTitleCard>();
    for (const levels::LevelData& level : content.levels) title.titles.push_back(level.title);
    title.text = title.gameObject().addComponent<engine::Text>();

    GameObject& controls = object(rt, "vehicleControls", &canvas);
    controls.addComponent<vehicle::VehicleControls>();
    drawn.setDrivingInput(controls);
    gm.vehicleControls = controls;

    auto& clock = object(rt, "DriveClock").addComponent<gameplay::DriveClock>();
    gm.driveClock = clock;
    auto& hud = object(rt, "DriveHud").addComponent<DriveHud>();
    hud.clock = clock;
    hud.vehicleControls = controls;
    hud.time = text(rt, "hudTime", &canvas);
    hud.speed = text(rt, "hudSpeed", &canvas);
    hud.time->gameObject().setActive(false);
    hud.speed->gameObject().setActive(false);
    // Each mode button shows while another mode is on and switches to its own.
    gm.steeringControllsButton =
        button(rt, "steeringControllsButton", &canvas, gm, &gameplay::GameManager::str).gameObject();
    gm.tiltControlsButton = button(rt, "tiltControlsButton", &canvas, gm, &gameplay::GameManager::gyro).gameObject();
    gm.buttonControlsButton =
        button(rt, "buttonControlsButton", &canvas, gm, &gameplay::GameManager::btnArrow).gameObject();

    GameObject& tutorial = object(rt, "tutorialPanel", &canvas);
    gm.tutorialPanel = tutorial;
    button(rt, "okButton", &tutorial, gm, &gameplay::GameManager::ok);

    gm.crashh = object(rt, "crashh", &canvas, false);
    button(rt, "pauseBtn", &canvas, gm, &gameplay::GameManager::Pause);

    GameObject& complete = object(rt, "CompletePanel", &canvas, false);
    gm.CompletePanel = complete;
    button(rt, "nextLevelBtn", &complete, gm, &gameplay::GameManager::CurrentSceneLevels);
    button(rt, "completeRetryBtn", &complete, gm, &gameplay::GameManager::Retry);
    button(rt, "levelListBtn", &complete, gm, &gameplay::GameManager::LoadLevels);
    button(rt, "completeHomeBtn", &complete, gm, &gameplay::GameManager::mainMenu);
    constexpr void (gameplay::GameManager::*promos[])() = {
        &gameplay::GameManager::promoGame1, &gameplay::GameManager::promoGame2, &gameplay::GameManager::promoGame3,
        &gameplay::GameManager::promoGame4, &gameplay::GameManager::promoGame5};
    for (std::size_t i = 0; i < std::size(promos); ++i)
        button(rt, fmt::format("promoGame{}Btn", i + 1), &complete, gm, promos[i]);

    auto& summary = object(rt, "LevelSummary").addComponent<LevelSummary>();
    for (const content::VehicleStats& vehicle : content.vehicles) summary.vehicleNames.push_back(vehicle.name);
    summary.clock = clock;
    summary.text = text(rt, "completeSummary", &complete);
    summary.best = text(rt, "completeBest", &complete);

    GameObject& failed = object(rt, "FailedPanel", &canvas, false);
    gm.FailedPanel = failed;
    button(rt, "failedRetryBtn", &failed, gm, &gameplay::GameManager::Retry);
    button(rt, "failedLevelListBtn", &failed, gm, &gameplay::GameManager::LoadLevels);
    button(rt, "failedHomeBtn", &failed, gm, &gameplay::GameManager::mainMenu);

    GameObject& pause = object(rt, "PausePanel", &canvas, false);
    gm.PausePanel = pause;
    button(rt, "resumeBtn", &pause, gm, &gameplay::GameManager::Resume);
    button(rt, "pauseRetryBtn", &pause, gm, &gameplay::GameManager::Retry);
    button(rt, "pauseHomeBtn", &pause, gm, &gameplay::GameManager::mainMenu);

    GameObject& rateUs = object(rt, "RateUsPanel", &canvas, false);
    gm.RateUsPanel = rateUs;
    button(rt, "rateBtn", &rateUs, gm, &gameplay::GameManager::Rateus);
    button(rt, "laterBtn", &rateUs, gm, &gameplay::GameManager::Later);
    button(rt, "neverBtn", &rateUs, gm, &gameplay::GameManager::RateNaver);
    buildGamePlayRewards(rt, canvas);
    layOutGamePlay(rt);
}

} // namespace scenes
