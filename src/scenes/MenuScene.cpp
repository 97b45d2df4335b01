// The scene "Menu": the controller with its panels, the vehicles on show with
// the orbiting camera, the level panel, and the menu's rewards.
#include "core/Levels.h"
#include "core/Payouts.h"
#include "core/StorePages.h"
#include "engine/SkinnedMeshRenderer.h"
#include "menu/MainMenu.h"
#include "menu/ShareNetwork.h"
#include "menu/roundCam.h"
#include "rewards/MenuRewardManager.h"
#include "scenes/AdsObjects.h"
#include "scenes/AppIds.h"
#include "scenes/GameScenes.h"
#include "scenes/MenuLayout.h"
#include "scenes/ObjectNames.h"
#include "scenes/ProgressDisplays.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneUi.h"

#include <fmt/format.h>
#include <string>

namespace scenes {

using engine::GameObject;
namespace layout = menu_layout;

namespace {

// Buttons here call three different receivers: the menu controller, the share component and the
// reward manager. Objects stored on `mm` are those the controller holds a reference to; the rest
// are wired and then left to the scene. It also sets mm.MenuPanel, which buildMenuScene needs
// afterwards for the medals display.
void buildMainPanel(engine::Runtime& rt, GameObject& canvas, menu::MainMenu& mm, menu::ShareNetwork& share,
                    rewards::MenuRewardManager& rewards) {
    GameObject& panel = object(rt, names::MenuPanel, &canvas);
    mm.MenuPanel = panel;
    button(rt, names::PlayButton, &panel, mm, &menu::MainMenu::Play);
    button(rt, names::SettingButton, &panel, mm, &menu::MainMenu::Setting);
    button(rt, names::ExitButton, &panel, mm, &menu::MainMenu::exitBtn);
    // One of the two shows: the one that switches the sound the other way.
    mm.soundOnn = button(rt, names::soundOnn, &panel, mm, &menu::MainMenu::soundon).gameObject();
    // The nullopt fills the place of the handler's argument, which the flag and level buttons do
    // use, so that the final false can make this button start inactive.
    mm.soundOff = button(rt, names::soundOff, &panel, mm, &menu::MainMenu::soundof, std::nullopt, false).gameObject();

    button(rt, names::rewardedVideoButton, &panel, mm, &menu::MainMenu::rewardedVideo);
    mm.rewardedbtn1 = button(rt, names::rewardedbtn1, &panel, mm, &menu::MainMenu::rewarded1).gameObject();
    mm.rewardedbtn2 = button(rt, names::rewardedbtn2, &panel, mm, &menu::MainMenu::rewarded2).gameObject();
    mm.rewardedbtn3 = button(rt, names::rewardedbtn3, &panel, mm, &menu::MainMenu::rewarded3).gameObject();
    mm.rewardedbtn4 = button(rt, names::rewardedbtn4, &panel, mm, &menu::MainMenu::rewarded4).gameObject();
    // Goes to the reward manager, not to the menu controller: the counters panel it opens is built
    // in buildRewardPanels and stored there.
    button(rt, names::FreeRewardsButton, &panel, rewards, &rewards::MenuRewardManager::OpenRewardPannel);

    button(rt, names::MoreGameButton, &panel, mm, &menu::MainMenu::MoreGame);
    button(rt, names::RateUsButton, &panel, mm, &menu::MainMenu::RateUs);
    // The order matters: button n calls promoGame n, buildMenuScene fills promoAppId n from entry
    // n - 1 of app_ids::kPromos, and menuUi takes the button's title from the same entry. Moving
    // one without the others would put a title on the wrong game.
    constexpr void (menu::MainMenu::*promos[])() = {&menu::MainMenu::promoGame1, &menu::MainMenu::promoGame2,
                                                    &menu::MainMenu::promoGame3, &menu::MainMenu::promoGame4,
                                                    &menu::MainMenu::promoGame5};
    for (std::size_t i = 0; i < std::size(promos); ++i)
        button(rt, names::promoGameButton(static_cast<int>(i) + 1), &panel, mm, promos[i]);
    button(rt, names::ShareButton, &panel, share, &menu::ShareNetwork::shareText);
    // The display component and the Text it is given live on the same object. The level panel
    // carries a second display of this type.
    auto& balance = object(rt, names::cashAndProgress, &panel).addComponent<CashAndProgress>();
    balance.text = balance.gameObject().addComponent<engine::Text>();
}

// Copies the medal times in the order of content.levels, so entry 0 belongs to the first level
// there. The level buttons' marks and the medals total each get their own copy.
std::vector<levels::ParTimes> parTimes(const content::GameContent& content) {
    std::vector<levels::ParTimes> pars;
    for (const levels::LevelData& level : content.levels) pars.push_back(level.medals);
    return pars;
}

void buildSettingAndExit(engine::Runtime& rt, GameObject& canvas, menu::MainMenu& mm, core::WorldViewModel& drawn) {
    GameObject& settings = object(rt, names::SettingPanel, &canvas, false);
    mm.SettingPanel = settings;
    // The view keeps these buttons by control mode number: 1 for arrows, 2 for tilt, 3 for the
    // steering wheel. The number must match the mode that the button's handler stands for.
    drawn.setControlModeButton(
        1, button(rt, names::ArrowControlsButton, &settings, mm, &menu::MainMenu::btnArrow).gameObject());
    drawn.setControlModeButton(
        2, button(rt, names::TiltControlsButton, &settings, mm, &menu::MainMenu::gyro).gameObject());
    drawn.setControlModeButton(
        3, button(rt, names::SteeringControlsButton, &settings, mm, &menu::MainMenu::str).gameObject());
    button(rt, names::PrivacyButton, &settings, mm, &menu::MainMenu::Privacy);
    button(rt, names::ConsentButton, &settings, mm, &menu::MainMenu::ShowConsentForm);
    // The vehicle and level panels use this same handler for their back buttons, so a change to it
    // affects three panels.
    button(rt, names::SettingBackButton, &settings, mm, &menu::MainMenu::Back);

    GameObject& exit = object(rt, names::ExitPanel, &canvas, false);
    mm.ExitPanel = exit;
    button(rt, names::yesButton, &exit, mm, &menu::MainMenu::yes);
    button(rt, names::noButton, &exit, mm, &menu::MainMenu::no);
}

// Builds the panel inactive, with one name text per vehicle, one lock note per milestone and two
// buttons per flag. The content must hold at least core::kVehicleCount vehicles, as the names are
// read by index.
void buildVehiclePanel(engine::Runtime& rt, GameObject& canvas, menu::MainMenu& mm, rewards::MenuRewardManager& rewards,
                       const content::GameContent& content) {
    GameObject& panel = object(rt, names::CarsSelection, &canvas, false);
    mm.CarsSelection = panel;
    button(rt, names::CarForwordButton, &panel, mm, &menu::MainMenu::CarForword);
    button(rt, names::CarBackWordButton, &panel, mm, &menu::MainMenu::CarBackWord);
    // Both this button and the locked sign below start inactive, so neither shows until something
    // chooses between them for the vehicle in view.
    mm.selectCar =
        button(rt, names::selectCar, &panel, mm, &menu::MainMenu::SelectCars, std::nullopt, false).gameObject();
    // Shown for a locked vehicle, beside its note of the level that unlocks
    // it. Nothing sells a vehicle, so it is a sign rather than a button.
    mm.buyBtn = object(rt, names::buyBtn, &panel, false);
    button(rt, names::CarsBackButton, &panel, mm, &menu::MainMenu::Back);

    // Marks of the list's two ends: the first and the last vehicle.
    mm.carButton = {object(rt, "carButton[0]", &panel), object(rt, "carButton[1]", &panel, false)};

    // A table of pointers lets one loop fill five separately named fields. For k = 3 the text
    // takes the name of vehicles[2] and lands in settings3. A sixth vehicle would need another
    // field and another entry here.
    engine::Ref<GameObject>* details[] = {&mm.settings1, &mm.settings2, &mm.settings3, &mm.settings4, &mm.settings5};
    for (int k = 1; k <= core::kVehicleCount; ++k) {
        GameObject& detail = text(rt, names::settings(k), &panel, content.vehicles[k - 1].name).gameObject();
        // Starts with the first vehicle's name, in step with Truck[0], the one vehicle that
        // buildMenuScene makes active.
        detail.setActive(k == 1);
        *details[k - 1] = detail;
    }
    // There is one note fewer than there are vehicles, because vehicle 1 has none.
    engine::Ref<GameObject>* notes[] = {&mm.CostofcarImage1, &mm.CostofcarImage2, &mm.CostofcarImage3,
                                        &mm.CostofcarImage4};
    // Milestones name vehicles from 2 up. Vehicle 3 gets the object name numbered 2 and the slot
    // notes[1], which is CostofcarImage2; a milestone for vehicle 1 would index before the array.
    for (const core::VehicleMilestone& m : core::kVehicleMilestones) {
        const std::string name = names::CostofcarImage(m.vehicle - 1);
        GameObject& note = text(rt, name, &panel, fmt::format("Reach level {} to unlock", m.level)).gameObject();
        note.setActive(false);
        *notes[m.vehicle - 2] = note;
    }

    // The flags for the vehicle: a choice button each, under an unlock button
    // that stays while the flag is locked.
    GameObject& bar = object(rt, names::FlagsBar, &panel);
    for (int i = 0; i < static_cast<int>(layout::kFlags.size()); ++i) {
        button(rt, names::flagChoice(i), &bar, rewards, &rewards::MenuRewardManager::Purchasedmat, i);
        // Flag 0 gets an unlock button too, although it is free, which keeps entry i of this list
        // matched to flag i. Both handlers receive that same index.
        rewards.rewardedFalgBtns.emplace_back(
            button(rt, names::rewardedFalgBtns(i), &bar, rewards, &rewards::MenuRewardManager::RewardedMatrials, i)
                .gameObject());
    }
}

void buildLevelPanel(engine::Runtime& rt, GameObject& canvas, menu::MainMenu& mm, const content::GameContent& content) {
    GameObject& panel = object(rt, names::LevelsSelection, &canvas, false);
    mm.LevelsSelection = panel;
    button(rt, names::classicModeButton, &panel, mm, &menu::MainMenu::classicMode);
    // A mode still to come: said, not offered as a button.
    object(rt, names::ParkingLotModeButton, &panel);
    button(rt, names::LevelsBackButton, &panel, mm, &menu::MainMenu::Back);
    GameObject& classic = object(rt, names::classicLevels, &panel);
    mm.classicLevels = classic;
    // The marks component sits on the parent of the level buttons and gets two lists in level
    // order: the medal times here and the buttons in the loop below.
    auto& marks = classic.addComponent<LevelButtonMarks>();
    marks.pars = parTimes(content);
    for (int n = 1; n <= core::kLevelCount; ++n) {
        // The object name counts from 0 and the handler's argument from 1: LevelButton(0) calls
        // Levels with 1.
        engine::Button& level = button(rt, names::LevelButton(n - 1), &classic, mm, &menu::MainMenu::Levels, n);
        mm.LevelButton.emplace_back(level);
        marks.buttons.emplace_back(level.gameObject());
    }
    auto& progress = object(rt, names::levelsProgress, &panel).addComponent<CashAndProgress>();
    progress.text = progress.gameObject().addComponent<engine::Text>();
}

// Builds the counters panel and the claim panel, both inactive, and gives the reward manager its
// targets and messages along with the objects it refers to.
void buildRewardPanels(engine::Runtime& rt, GameObject& canvas, rewards::MenuRewardManager& rewards) {
    GameObject& counters = object(rt, names::rewardedPannel, &canvas, false);
    rewards.rewardedPannel = counters;
    // Three parallel tables stand in for numbered fields, so one loop can fill them. Each needs
    // five entries, as do kCounterTargets and kMenuCounters.
    engine::Ref<engine::Text>* progress[] = {&rewards.rewardcountText1, &rewards.rewardcountText2,
                                             &rewards.rewardcountText3, &rewards.rewardcountText4,
                                             &rewards.rewardcountText5};
    std::int32_t* targets[] = {&rewards.totalRewardBtn1, &rewards.totalRewardBtn2, &rewards.totalRewardBtn3,
                               &rewards.totalRewardBtn4, &rewards.totalRewardBtn5};
    std::string* messages[] = {&rewards.textRewarded1, &rewards.textRewarded2, &rewards.textRewarded3,
                               &rewards.textRewarded4, &rewards.textRewarded5};
    // For n = 3, row is 2: the button passes 3 to its handler, totalRewardBtn3 becomes 5, and
    // textRewarded3 is made from the third counter payout.
    for (int n = 1; n <= 5; ++n) {
        const auto row = static_cast<std::size_t>(n - 1);
        button(rt, names::RewardBtn(n), &counters, rewards, &rewards::MenuRewardManager::RewardBtn, n);
        *progress[n - 1] = text(rt, names::rewardcountText(n), &counters);
        *targets[n - 1] = layout::kCounterTargets[row];
        *messages[n - 1] = core::payouts::menuClaimText(core::payouts::kMenuCounters[row]);
    }
    button(rt, names::ClossRewardPannelButton, &counters, rewards, &rewards::MenuRewardManager::ClossRewardPannel);

    // A child of the canvas rather than of the counters panel, so it can show while that panel is
    // closed.
    GameObject& claim = object(rt, names::rewardClaimPannel, &canvas, false);
    rewards.rewardClaimPannel = claim;
    rewards.rewardClamText = text(rt, names::rewardClamText, &claim);
    button(rt, names::CloseClaimButton, &claim, rewards, &rewards::MenuRewardManager::CloseClaimRewardedPannel);
    rewards.skinRewardedText = layout::kSkinRewardedText;
    // Built from the payout constant, which menuUi also prints on the buttons, so the two texts
    // stay in agreement when the amount changes.
    rewards.simpleRewardedText = core::payouts::menuClaimText(core::payouts::kMenuPlain);
}

} // namespace

// Controllers come first because the panel builders bind buttons to them. The stand, the vehicles
// and the cameras follow, then the panels under one canvas, and the layout at the end.
void buildMenuScene(engine::Runtime& rt, const content::GameContent& content, core::WorldViewModel& drawn) {
    buildRewardDispatcher(rt); // before the menu's reward manager, which reaches it by instance

    GameObject& controller = object(rt, "MainMenu");
    auto& mm = controller.addComponent<menu::MainMenu>();
    mm.gameAppId = app_ids::kGame;
    mm.developerId = app_ids::kDeveloper;
    mm.privacyPolicyAddress = layout::kPrivacyPolicy;
    std::string* promos[] = {&mm.promoAppId1, &mm.promoAppId2, &mm.promoAppId3, &mm.promoAppId4, &mm.promoAppId5};
    // The loop runs over kPromos but writes through five pointers, so that table must hold no more
    // than five entries.
    for (std::size_t i = 0; i < app_ids::kPromos.size(); ++i) *promos[i] = app_ids::kPromos[i].appId;
    mm.click = audioSource(rt, "click", &controller);
    auto& music = audioSource(rt, "bg", &controller, 60.0f);
    music.loop = true;
    music.playOnAwake = true;
    mm.bg = music;

    auto& rewards = object(rt, "MenuRewardManager").addComponent<rewards::MenuRewardManager>();
    // The manager gets its own copy in table order, so the index passed by a flag button fits this
    // list as well.
    rewards.flags.assign(layout::kFlags.begin(), layout::kFlags.end());
    auto& share = object(rt, "ShareNetwork").addComponent<menu::ShareNetwork>();
    // The message ends in a space, so the store page's address can follow it directly.
    share.link = std::string(layout::kShareMessage) + core::storeDetailsPage(core::kStoreAddress, app_ids::kGame);

    // The vehicles on show stand on a turntable, with the flag beside them.
    GameObject& stand = object(rt, "CarStand");
    core::ShowroomView showroom;
    showroom.stand = &stand;
    for (int n = 0; n < core::kVehicleCount; ++n) {
        // Only the first vehicle starts active. The view gets the object together with its index
        // from 0, not the number from 1 used for names and unlocks.
        GameObject& shown = object(rt, fmt::format("Truck[{}]", n), &stand, n == 0);
        mm.Truck.emplace_back(shown);
        showroom.vehicles.push_back({&shown, n});
    }
    GameObject& skin = object(rt, "playerSkin", &stand);
    showroom.flag = &skin;
    // The local showroom is moved from here, so anything the view should know of it must be filled
    // in before this line. The flag object can still be changed below, since the view holds a
    // pointer to it.
    drawn.setShowroom(std::move(showroom));
    skin.transform().setLocalPosition({1.5f, 1.0f, 0.0f});
    // Starts with flag 0, the free one.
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
    // Must follow setPosition, as the direction depends on where the camera stands. The aim is 0.6
    // above the stand's origin, not at its base.
    selectionCam.transform().lookAt(stand.transform().position() + engine::Vec3{0.0f, 0.6f, 0.0f});
    mm.selectionCam = selectionCam;
    drawn.addCamera(selectionCam);
    drawn.addCamera(menuCamera);

    GameObject& canvas = object(rt, names::Canvas);
    buildMainPanel(rt, canvas, mm, share, rewards);
    // Has to come after buildMainPanel, which sets mm.MenuPanel. With an empty reference the
    // medals display is left out. As a child of the main panel, it is hidden along with it.
    if (GameObject* main = mm.MenuPanel.get()) {
        auto& medals = object(rt, names::medalsTotal, main).addComponent<MedalsTotal>();
        medals.pars = parTimes(content);
        medals.text = medals.gameObject().addComponent<engine::Text>();
    }
    buildSettingAndExit(rt, canvas, mm, drawn);
    buildVehiclePanel(rt, canvas, mm, rewards, content);
    buildLevelPanel(rt, canvas, mm, content);
    mm.loadingPannel = text(rt, names::loadingPannel, &canvas, "Loading...").gameObject();
    // Made first and switched off afterwards, like the vehicle notes, so the menu opens without
    // the loading cover.
    mm.loadingPannel->setActive(false);
    buildRewardPanels(rt, canvas, rewards);
    // Comes last because the layout's entries refer to objects by name, among them the medals
    // total and the reward panels made just above. An object added later in this function would
    // get no place on the screen.
    layOutMenu(rt);
}

} // namespace scenes
