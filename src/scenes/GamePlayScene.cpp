/*
 * Builds the gameplay scene from loaded content: levels, vehicle templates, HUD, panels and reward
 * offers, wired to one GameManager. The manager receives references to what is built, most buttons
 * call its methods, and `drawn` is told of the levels, cameras and vehicles to draw. Lists filled
 * from the content keep its order, so an index means the same level or vehicle in each. Order
 * matters: the reward dispatcher comes first, an object is built before whatever refers to it, and
 * the layout runs last over the finished scene.
 */
#include "core/Levels.h"
#include "core/Payouts.h"
#include "gameplay/Attempt.h"
#include "gameplay/DriveClock.h"
#include "gameplay/Finishscript.h"
#include "gameplay/GameManager.h"
#include "gameplay/PanelCue.h"
#include "gameplay/PanelHold.h"
#include "rewards/GamePlayRewardManager.h"
#include "scenes/AdsObjects.h"
#include "scenes/AppIds.h"
#include "scenes/DriveHud.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelBuilder.h"
#include "scenes/ObjectNames.h"
#include "scenes/ProgressDisplays.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneUi.h"
#include "vehicle/VehicleControls.h"

#include <fmt/format.h>

namespace scenes {

using engine::GameObject;

namespace {
// The reward offer opened by a gift, its claim panels, and the skins on offer.
rewards::GamePlayRewardManager& buildGamePlayRewards(engine::Runtime& rt, GameObject& canvas) {
    // The component sits on its own object outside the canvas, so hiding a panel does not
    // deactivate the component its buttons call.
    GameObject& holder = object(rt, "GamePlayRewardManager");
    auto& rewards = holder.addComponent<rewards::GamePlayRewardManager>();
    rewards.playerSkinMatrial = {{"Gold", {0.95f, 0.75f, 0.2f, 1.0f}},
                                 {"Chrome", {0.8f, 0.82f, 0.86f, 1.0f}},
                                 {"Racing green", {0.05f, 0.4f, 0.2f, 1.0f}},
                                 {"Midnight", {0.08f, 0.08f, 0.25f, 1.0f}}};
    rewards.rewardedCoinsText = core::payouts::coinsClaimText(core::payouts::kGamePlayCoins);
    // A message alone: the game has no clock to add time to, and its button says so.
    rewards.rewardedExtraTimeText = "You got 60 extra seconds!";
    // Made from the amount the component already holds, so code that sets another amount has to
    // run before this line.
    rewards.rewardedDoubleRewardText = core::payouts::doubleClaimText(rewards.doubleRewardedCash);
    rewards.rewardedPlayerSkinText = "Your car got a new paint job!";

    GameObject& offer = object(rt, names::rewardPannel, &canvas, false);
    rewards.rewardPannel = offer;
    // The trailing number is the argument the press hands to the method. Coins and time share one
    // method and differ only by 3 and 4, so changing a number changes which reward is asked for.
    button(rt, names::rewardCoinsBtn, &offer, rewards, &rewards::GamePlayRewardManager::RewardForCoinsAndTimeBtn, 3);
    button(rt, names::rewardTimeBtn, &offer, rewards, &rewards::GamePlayRewardManager::RewardForCoinsAndTimeBtn, 4);
    button(rt, names::rewardSkinBtn, &offer, rewards, &rewards::GamePlayRewardManager::RewardBtn, 1);
    button(rt, names::rewardDoubleOfferBtn, &offer, rewards, &rewards::GamePlayRewardManager::RewardForSkipLevelBtn, 2);
    button(rt, names::closeRewardBtn, &offer, rewards, &rewards::GamePlayRewardManager::ClosePannel);

    GameObject& claim = object(rt, names::clamRewardPannel, &canvas, false);
    rewards.clamRewardPannel = claim;
    rewards.rewardClamText = text(rt, names::rewardClamText, &claim);
    button(rt, names::claimCloseBtn, &claim, rewards, &rewards::GamePlayRewardManager::ClosePannel);

    // A child of the canvas rather than of the offer, so it can stay up after the offer closes.
    // Here 5 is the method's argument and false builds the button hidden.
    rewards.doubleRewardBtn =
        button(rt, names::doubleRewardBtn, &canvas, rewards, &rewards::GamePlayRewardManager::RewardBtn, 5, false)
            .gameObject();

    GameObject& doubleClaim = object(rt, names::rewardClaimDoublePannel, &canvas, false);
    rewards.rewardClaimDoublePannel = doubleClaim;
    rewards.rewardClamDoubleText = text(rt, names::rewardClamDoubleText, &doubleClaim);
    button(rt, names::doubleClaimCloseBtn, &doubleClaim, rewards, &rewards::GamePlayRewardManager::ClosePannel);
    return rewards;
}
} // namespace

void buildGamePlayScene(engine::Runtime& rt, const content::GameContent& content, core::WorldViewModel& drawn) {
    // The reward manager built further down reaches this dispatcher through
    // RewardManager::instance, so it has to exist before that one does.
    buildRewardDispatcher(rt);
    GameObject& controller = object(rt, "GameManager");
    auto& gm = controller.addComponent<gameplay::GameManager>();
    gm.attempt = controller.addComponent<gameplay::Attempt>();
    gm.gameAppId = app_ids::kGame;
    // The manager has five separate fields, so this table lets the loop fill them by index:
    // kPromos[0] goes to promoAppId1. The loop takes its bound from kPromos, so the table must
    // have at least as many entries.
    std::string* promoIds[] = {&gm.promoAppId1, &gm.promoAppId2, &gm.promoAppId3, &gm.promoAppId4, &gm.promoAppId5};
    for (std::size_t i = 0; i < app_ids::kPromos.size(); ++i) *promoIds[i] = app_ids::kPromos[i].appId;

    buildGround(rt);

    // Levels and InstantiationPoint each gain one entry per pass, so entry i of both belongs to
    // content level i; skipping a level in only one would shift the rest.
    for (const levels::LevelData& level : content.levels) {
        BuiltLevel built = buildLevel(rt, level);
        gm.Levels.emplace_back(*built.root);
        gm.InstantiationPoint.emplace_back(*built.spawnPoint);
        // Only the `drawn` part is moved out; the finish zone read next is a separate member and
        // still valid.
        drawn.addLevel(std::move(built.drawn));
        // A camera is added only for a level whose finish zone has a Finishscript with
        // cameraRotate set, so the number of cameras may be lower than the number of levels.
        if (const auto* finish = built.finishZone->getComponent<gameplay::Finishscript>())
            if (finish->cameraRotate) drawn.addCamera(*finish->cameraRotate);
    }

    // The vehicle models are templates: their holder stays inactive, so the
    // model the controller activates takes part in nothing until it is copied.
    GameObject& templates = object(rt, "VehicleTemplates", nullptr, false);
    // Made before the vehicles because each template is handed this same object.
    GameObject& celebration = object(rt, "particles", &templates);
    drawn.addCelebrationTemplate(celebration);
    // k counts from 1 while the content and the drawn templates count from 0: vehicle 1 is
    // content.vehicles[0]. The content must hold at least kVehicleCount vehicles, since the index
    // is not checked here.
    for (int k = 1; k <= core::kVehicleCount; ++k) {
        GameObject& car = buildVehicleTemplate(rt, content.vehicles[k - 1], k, templates, celebration);
        gm.Cars.emplace_back(car);
        drawn.addVehicleTemplate(car, k - 1);
    }

    gm.audioo = audioSource(rt, "audioo", &controller);
    gm.crash = audioSource(rt, "crash", &controller, 1.2f);
    gm.startEngine = audioSource(rt, "startEngine", &controller, 1.5f);

    GameObject& canvas = object(rt, names::Canvas);
    gm.missions = text(rt, names::missions, &canvas, "0");
    auto& title = object(rt, names::levelTitle, &canvas).addComponent<LevelTitleCard>();
    for (const levels::LevelData& level : content.levels) title.titles.push_back(level.title);
    title.text = title.gameObject().addComponent<engine::Text>();

    // The manager, the clock, the HUD and the drawn view all share this object. DriveHud reads its
    // active flag as "the player may drive", so switching it off also hides the time and the
    // speed.
    GameObject& controls = object(rt, names::vehicleControls, &canvas);
    controls.addComponent<vehicle::VehicleControls>();
    drawn.setDrivingInput(controls);
    gm.vehicleControls = controls;

    auto& clock = object(rt, "DriveClock").addComponent<gameplay::DriveClock>();
    gm.driveClock = clock;
    clock.attempt = gm.attempt;
    clock.controls = controls;
    auto& hud = object(rt, "DriveHud").addComponent<DriveHud>();
    hud.clock = clock;
    hud.vehicleControls = controls;
    hud.time = text(rt, names::hudTime, &canvas);
    hud.speed = text(rt, names::hudSpeed, &canvas);
    // Both texts must start inactive to agree with DriveHud, which assumes they are hidden and
    // does nothing when asked to hide them again. Left active, they would show before the vehicle
    // is placed.
    hud.time->gameObject().setActive(false);
    hud.speed->gameObject().setActive(false);
    // Each mode button shows while another mode is on and switches to its own.
    gm.steeringControllsButton =
        button(rt, names::steeringControllsButton, &canvas, gm, &gameplay::GameManager::str).gameObject();
    gm.tiltControlsButton =
        button(rt, names::tiltControlsButton, &canvas, gm, &gameplay::GameManager::gyro).gameObject();
    gm.buttonControlsButton =
        button(rt, names::buttonControlsButton, &canvas, gm, &gameplay::GameManager::btnArrow).gameObject();

    GameObject& tutorial = object(rt, names::tutorialPanel, &canvas);
    gm.tutorialPanel = tutorial;
    button(rt, names::okButton, &tutorial, gm, &gameplay::GameManager::ok);

    gm.crashh = object(rt, names::crashh, &canvas, false);
    button(rt, names::pauseBtn, &canvas, gm, &gameplay::GameManager::Pause);

    GameObject& complete = object(rt, names::CompletePanel, &canvas, false);
    gm.CompletePanel = complete;
    button(rt, names::nextLevelBtn, &complete, gm, &gameplay::GameManager::CurrentSceneLevels);
    button(rt, names::completeRetryBtn, &complete, gm, &gameplay::GameManager::Retry);
    button(rt, names::levelListBtn, &complete, gm, &gameplay::GameManager::LoadLevels);
    button(rt, names::completeHomeBtn, &complete, gm, &gameplay::GameManager::mainMenu);
    // Listed in button order, as the loop pairs entry i with promoGameBtn(i + 1): entry 0,
    // promoGame1, goes on button 1.
    constexpr void (gameplay::GameManager::*promos[])() = {
        &gameplay::GameManager::promoGame1, &gameplay::GameManager::promoGame2, &gameplay::GameManager::promoGame3,
        &gameplay::GameManager::promoGame4, &gameplay::GameManager::promoGame5};
    for (std::size_t i = 0; i < std::size(promos); ++i)
        button(rt, names::promoGameBtn(static_cast<int>(i) + 1), &complete, gm, promos[i]);

    // Kept on an object of its own, while its two texts are children of the complete panel and so
    // appear and vanish with it.
    auto& summary = object(rt, "LevelSummary").addComponent<LevelSummary>();
    for (const content::VehicleStats& vehicle : content.vehicles) summary.vehicleNames.push_back(vehicle.name);
    for (const levels::LevelData& level : content.levels) summary.pars.push_back(level.medals);
    summary.clock = clock;
    summary.text = text(rt, names::completeSummary, &complete);
    summary.best = text(rt, names::completeBest, &complete);

    GameObject& failed = object(rt, names::FailedPanel, &canvas, false);
    gm.FailedPanel = failed;
    // Several panels call the same manager methods, but each button has its own name because the
    // layout places objects by name.
    button(rt, names::failedRetryBtn, &failed, gm, &gameplay::GameManager::Retry);
    button(rt, names::failedLevelListBtn, &failed, gm, &gameplay::GameManager::LoadLevels);
    button(rt, names::failedHomeBtn, &failed, gm, &gameplay::GameManager::mainMenu);

    GameObject& pause = object(rt, names::PausePanel, &canvas, false);
    gm.PausePanel = pause;
    button(rt, names::resumeBtn, &pause, gm, &gameplay::GameManager::Resume);
    button(rt, names::pauseRetryBtn, &pause, gm, &gameplay::GameManager::Retry);
    button(rt, names::pauseHomeBtn, &pause, gm, &gameplay::GameManager::mainMenu);

    GameObject& rateUs = object(rt, names::RateUsPanel, &canvas, false);
    gm.RateUsPanel = rateUs;
    button(rt, names::rateBtn, &rateUs, gm, &gameplay::GameManager::Rateus);
    button(rt, names::laterBtn, &rateUs, gm, &gameplay::GameManager::Later);
    button(rt, names::neverBtn, &rateUs, gm, &gameplay::GameManager::RateNaver);
    const rewards::GamePlayRewardManager& offers = buildGamePlayRewards(rt, canvas);
    auto& hold = object(rt, "PanelHold").addComponent<gameplay::PanelHold>();
    hold.attempt = gm.attempt;
    // The offer and its two claim panels only; doubleRewardBtn is left out, as it may stay up
    // during the drive. The references are copied from `offers`, so the rewards must be built
    // first.
    hold.panels = {offers.rewardPannel, offers.clamRewardPannel, offers.rewardClaimDoublePannel};
    // The outcome panels often come up behind an interstitial: each chimes when it is first seen.
    engine::AudioSource& chime = audioSource(rt, "panelChime", &controller, 0.12f);
    // Each cue gets its own object beside the panel, not on it: the panel starts inactive, and a
    // component on it would be inactive too. Both cues share one audio source.
    for (GameObject* panel : {&complete, &failed}) {
        auto& cue = object(rt, panel->name() + "Cue").addComponent<gameplay::PanelCue>();
        cue.panel = *panel;
        cue.sound = chime;
    }
    // Has to stay last: the layout is applied to the objects the scene holds at this moment, so
    // one created afterwards would get no place on screen.
    layOutGamePlay(rt);
}

} // namespace scenes
