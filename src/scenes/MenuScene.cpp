// The scene "Menu": the controller with its panels, the vehicles on show with
// the orbiting camera, the level panel, and the menu's rewards.
#include "core/Levels.h"
#include "engine/SkinnedMeshRenderer.h"
#include "menu/MainMenu.h"
#include "menu/ShareNetwork.h"
#include "menu/roundCam.h"
#include "rewards/MenuRewardManager.h"
#include "scenes/AdsObjects.h"
#include "scenes/GameScenes.h"
#include "scenes/MenuLayout.h"
#include "scenes/ProgressDisplays.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneUi.h"

#include <fmt/format.h>
#include <string>

namespace scenes {

using engine::GameObject;
namespace layout = menu_layout;

namespace {

void buildMainPanel(engine::Runtime& rt, GameObject& canvas, menu::MainMenu& mm, menu::ShareNetwork& share,
                    rewards::MenuRewardManager& rewards) {
    GameObject& panel = object(rt, "MenuPanel", &canvas);
    mm.MenuPanel = panel;
    button(rt, "PlayButton", &panel, mm, "Play");
    button(rt, "SettingButton", &panel, mm, "Setting");
    button(rt, "ExitButton", &panel, mm, "exitBtn");
    // One of the two shows: the one that switches the sound the other way.
    mm.soundOnn = button(rt, "soundOnn", &panel, mm, "soundon").gameObject();
    mm.soundOff = button(rt, "soundOff", &panel, mm, "soundof", std::nullopt, false).gameObject();

    button(rt, "rewardedVideoButton", &panel, mm, "rewardedVideo");
    mm.rewardedbtn1 = button(rt, "rewardedbtn1", &panel, mm, "rewarded1").gameObject();
    mm.rewardedbtn2 = button(rt, "rewardedbtn2", &panel, mm, "rewarded2").gameObject();
    mm.rewardedbtn3 = button(rt, "rewardedbtn3", &panel, mm, "rewarded3").gameObject();
    mm.rewardedbtn4 = button(rt, "rewardedbtn4", &panel, mm, "rewarded4").gameObject();
    button(rt, "FreeRewardsButton", &panel, rewards, "OpenRewardPannel");

    button(rt, "MoreGameButton", &panel, mm, "MoreGame");
    button(rt, "RateUsButton", &panel, mm, "RateUs");
    for (int n = 1; n <= 5; ++n)
        button(rt, fmt::format("promoGame{}Button", n), &panel, mm, fmt::format("promoGame{}", n));
    button(rt, "ShareButton", &panel, share, "shareText");
    auto& balance = object(rt, "cashAndProgress", &panel).addComponent<CashAndProgress>();
    balance.text = balance.gameObject().addComponent<engine::Text>();
}

void buildSettingAndExit(engine::Runtime& rt, GameObject& canvas, menu::MainMenu& mm, core::WorldViewModel& drawn) {
    GameObject& settings = object(rt, "SettingPanel", &canvas, false);
    mm.SettingPanel = settings;
    drawn.setControlModeButton(1, button(rt, "ArrowControlsButton", &settings, mm, "btnArrow").gameObject());
    drawn.setControlModeButton(2, button(rt, "TiltControlsButton", &settings, mm, "gyro").gameObject());
    drawn.setControlModeButton(3, button(rt, "SteeringControlsButton", &settings, mm, "str").gameObject());
    button(rt, "PrivacyButton", &settings, mm, "Privacy");
    button(rt, "ConsentButton", &settings, mm, "ShowConsentForm");
    button(rt, "SettingBackButton", &settings, mm, "Back");

    GameObject& exit = object(rt, "ExitPanel", &canvas, false);
    mm.ExitPanel = exit;
    button(rt, "yesButton", &exit, mm, "yes");
    button(rt, "noButton", &exit, mm, "no");
}

void buildVehiclePanel(engine::Runtime& rt, GameObject& canvas, menu::MainMenu& mm,
                       rewards::MenuRewardManager& rewards, const GameContent& content) {
    GameObject& panel = object(rt, "CarsSelection", &canvas, false);
    mm.CarsSelection = panel;
    button(rt, "CarForwordButton", &panel, mm, "CarForword");
    button(rt, "CarBackWordButton", &panel, mm, "CarBackWord");
    mm.selectCar = button(rt, "selectCar", &panel, mm, "SelectCars", std::nullopt, false).gameObject();
    mm.buyBtn = button(rt, "buyBtn", &panel, mm, "buyCarBtn", std::nullopt, false).gameObject();
    button(rt, "CarsBackButton", &panel, mm, "Back");

    // Marks of the list's two ends: the first and the last vehicle.
    mm.carButton = {object(rt, "carButton[0]", &panel), object(rt, "carButton[1]", &panel, false)};

    engine::Ref<GameObject>* details[] = {&mm.settings1, &mm.settings2, &mm.settings3, &mm.settings4, &mm.settings5};
    for (int k = 1; k <= core::kVehicleCount; ++k) {
        GameObject& detail = text(rt, fmt::format("settings{}", k), &panel, content.vehicles[k - 1].name).gameObject();
        detail.setActive(k == 1);
        *details[k - 1] = detail;
    }
    engine::Ref<GameObject>* notes[] = {&mm.CostofcarImage1, &mm.CostofcarImage2, &mm.CostofcarImage3,
                                        &mm.CostofcarImage4};
    for (const core::VehicleMilestone& m : core::kVehicleMilestones) {
        const std::string name = fmt::format("CostofcarImage{}", m.vehicle - 1);
        GameObject& note = text(rt, name, &panel, fmt::format("Reach level {} to unlock", m.level)).gameObject();
        note.setActive(false);
        *notes[m.vehicle - 2] = note;
    }

    // The flags for the vehicle: a choice button each, under an unlock button
    // that stays while the flag is locked.
    GameObject& bar = object(rt, "FlagsBar", &panel);
    for (int i = 0; i < static_cast<int>(layout::kFlags.size()); ++i) {
        button(rt, fmt::format("flagChoice{}", i), &bar, rewards, "Purchasedmat", i);
        rewards.rewardedFalgBtns.emplace_back(
            button(rt, fmt::format("rewardedFalgBtns[{}]", i), &bar, rewards, "RewardedMatrials", i).gameObject());
    }
}

void buildLevelPanel(engine::Runtime& rt, GameObject& canvas, menu::MainMenu& mm) {
    GameObject& panel = object(rt, "LevelsSelection", &canvas, false);
    mm.LevelsSelection = panel;
    button(rt, "classicModeButton", &panel, mm, "classicMode");
    button(rt, "ParkingLotModeButton", &panel, mm, "ParkingLotMode");
    button(rt, "LevelsBackButton", &panel, mm, "Back");
    GameObject& classic = object(rt, "classicLevels", &panel);
    mm.classicLevels = classic;
    auto& marks = classic.addComponent<LevelButtonMarks>();
    for (int n = 1; n <= core::kLevelCount; ++n) {
        engine::Button& level = button(rt, fmt::format("LevelButton[{}]", n - 1), &classic, mm, "Levels", n);
        mm.LevelButton.emplace_back(level);
        marks.buttons.emplace_back(level.gameObject());
    }
    auto& progress = object(rt, "levelsProgress", &panel).addComponent<CashAndProgress>();
    progress.text = progress.gameObject().addComponent<engine::Text>();
}

void buildRewardPanels(engine::Runtime& rt, GameObject& canvas, rewards::MenuRewardManager& rewards) {
    GameObject& counters = object(rt, "rewardedPannel", &canvas, false);
    rewards.rewardedPannel = counters;
    engine::Ref<engine::Text>* progress[] = {&rewards.rewardcountText1, &rewards.rewardcountText2,
                                             &rewards.rewardcountText3, &rewards.rewardcountText4,
                                             &rewards.rewardcountText5};
    std::int32_t* targets[] = {&rewards.totalRewardBtn1, &rewards.totalRewardBtn2, &rewards.totalRewardBtn3,
                               &rewards.totalRewardBtn4, &rewards.totalRewardBtn5};
    std::string* messages[] = {&rewards.textRewarded1, &rewards.textRewarded2, &rewards.textRewarded3,
                               &rewards.textRewarded4, &rewards.textRewarded5};
    for (int n = 1; n <= 5; ++n) {
        const layout::CounterReward& reward = layout::kCounterRewards[static_cast<std::size_t>(n - 1)];
        button(rt, fmt::format("RewardBtn{}", n), &counters, rewards, "RewardBtn", n);
        *progress[n - 1] = text(rt, fmt::format("rewardcountText{}", n), &counters);
        *targets[n - 1] = reward.target;
        *messages[n - 1] = std::string(reward.message);
    }
    button(rt, "ClossRewardPannelButton", &counters, rewards, "ClossRewardPannel");

    GameObject& claim = object(rt, "rewardClaimPannel", &canvas, false);
    rewards.rewardClaimPannel = claim;
    rewards.rewardClamText = text(rt, "rewardClamText", &claim);
    button(rt, "CloseClaimButton", &claim, rewards, "CloseClaimRewardedPannel");
    rewards.skinRewardedText = layout::kSkinRewardedText;
    rewards.simpleRewardedText = layout::kSimpleRewardedText;
}

} // namespace

void buildMenuScene(engine::Runtime& rt, const GameContent& content, core::WorldViewModel& drawn) {
    buildRewardDispatcher(rt); // before the menu's reward manager, which reaches it by instance

    GameObject& controller = object(rt, "MainMenu");
    auto& mm = controller.addComponent<menu::MainMenu>();
    mm.gameAppId = layout::kGameAppId;
    mm.developerId = layout::kDeveloperId;
    mm.privacyPolicyAddress = layout::kPrivacyPolicy;
    std::string* promos[] = {&mm.promoAppId1, &mm.promoAppId2, &mm.promoAppId3, &mm.promoAppId4, &mm.promoAppId5};
    for (std::size_t i = 0; i < layout::kPromoAppIds.size(); ++i) *promos[i] = layout::kPromoAppIds[i];
    mm.click = audioSource(rt, "click", &controller);
    auto& music = audioSource(rt, "bg", &controller, 60.0f);
    music.loop = true;
    music.playOnAwake = true;
    mm.bg = music;

    auto& rewards = object(rt, "MenuRewardManager").addComponent<rewards::MenuRewardManager>();
    rewards.flags.assign(layout::kFlags.begin(), layout::kFlags.end());
    auto& share = object(rt, "ShareNetwork").addComponent<menu::ShareNetwork>();
    share.link = layout::kShareMessage;

    // The vehicles on show stand on a turntable, with the flag beside them.
    GameObject& stand = object(rt, "CarStand");
    core::ShowroomView showroom;
    showroom.stand = &stand;
    for (int n = 0; n < core::kVehicleCount; ++n) {
        GameObject& shown = object(rt, fmt::format("Truck[{}]", n), &stand, n == 0);
        mm.Truck.emplace_back(shown);
        showroom.vehicles.push_back({&shown, n});
    }
    GameObject& skin = object(rt, "playerSkin", &stand);
    showroom.flag = &skin;
    drawn.setShowroom(std::move(showroom));
    skin.transform().setLocalPosition({1.5f, 1.0f, 0.0f});
    skin.addComponent<engine::SkinnedMeshRenderer>().material = layout::kFlags[0];
    rewards.playerSkin = skin;

    // The main panel's camera orbits the turntable, turning slowly on its own.
    GameObject& menuCamera = object(rt, "menuCamera");
    menuCamera.transform().setEulerAngles({15.0f, 0.0f, 0.0f});
    auto& orbit = menuCamera.addComponent<menu::roundCam>();
    orbit.target = stand;
    orbit.distance = 6.0f;
    orbit.rotationSpeed = 1.0f;
    mm.menuCamera = menuCamera;
    GameObject& selectionCam = object(rt, "selectionCam", nullptr, false);
    selectionCam.transform().setPosition({4.0f, 2.4f, -7.0f});
    selectionCam.transform().lookAt(stand.transform().position() + engine::Vec3{0.0f, 0.6f, 0.0f});
    mm.selectionCam = selectionCam;
    drawn.addCamera(selectionCam);
    drawn.addCamera(menuCamera);

    GameObject& canvas = object(rt, "Canvas");
    buildMainPanel(rt, canvas, mm, share, rewards);
    buildSettingAndExit(rt, canvas, mm, drawn);
    buildVehiclePanel(rt, canvas, mm, rewards, content);
    buildLevelPanel(rt, canvas, mm);
    mm.loadingPannel = text(rt, "loadingPannel", &canvas, "Loading...").gameObject();
    mm.loadingPannel->setActive(false);
    buildRewardPanels(rt, canvas, rewards);
    layOutMenu(rt);
}

} // namespace scenes
