// The menu on screen. The main panel leaves the middle to the vehicle on its
// turntable: PLAY big below it, settings and pages down the left, rewards down
// the right, the other titles as small tiles along the bottom. The vehicle
// panel keeps the vehicle in view under a light dimmer, with the arrows either
// side of it and the flags and the select button on a bar along the bottom.
#include "core/Levels.h"
#include "scenes/MenuLayout.h"
#include "scenes/SceneUi.h"

#include <array>
#include <fmt/format.h>

namespace scenes {

using namespace ui;
namespace pal = palette;

namespace {

void mainPanel(std::vector<Entry>& t) {
    t.push_back({"MenuPanel", {Spec::full()}});
    t.push_back({"PlayButton",
                 {Spec::at(kBottom, {0, -104}, {360, 112}).button("PLAY", pal::kButtonAccent).font(52).corner(28)}});
    // One of the two shows: the state the sound is in.
    t.push_back({"soundOnn", {Spec::at(kTopLeft, {24, 80}, {200, 72}).button("Sound: on", pal::kIcon)}});
    t.push_back({"soundOff", {Spec::at(kTopLeft, {24, 80}, {200, 72}).button("Sound: off", pal::kIcon)}});
    t.push_back({"ExitButton", {Spec::at(kTopRight, {-24, 80}, {220, 72}).button("Exit", pal::kIcon)}});

    const std::array<std::pair<const char*, const char*>, 4> left{{{"SettingButton", "Settings"},
                                                                   {"RateUsButton", "Rate us"},
                                                                   {"ShareButton", "Share"},
                                                                   {"MoreGameButton", "More games"}}};
    for (int i = 0; i < 4; ++i)
        t.push_back({left[i].first, {Spec::at(kLeft, {24, spread(i, 4, 88)}, {220, 72}).button(left[i].second)}});

    const std::array<std::pair<const char*, const char*>, 6> right{{{"FreeRewardsButton", "Rewards"},
                                                                    {"rewardedVideoButton", "Free cash"},
                                                                    {"rewardedbtn1", "Bonus ad 1"},
                                                                    {"rewardedbtn2", "Bonus ad 2"},
                                                                    {"rewardedbtn3", "Bonus ad 3"},
                                                                    {"rewardedbtn4", "Bonus ad 4"}}};
    for (int i = 0; i < 6; ++i)
        t.push_back(
            {right[i].first,
             {Spec::at(kRight, {-24, 28 + spread(i, 6, 76)}, {220, 64}).button(right[i].second, pal::kButtonReward)}});

    const std::array<const char*, 5> promos{"Bus", "Truck", "Taxi", "Police", "Tractor"};
    for (int n = 1; n <= 5; ++n)
        t.push_back(
            {fmt::format("promoGame{}Button", n),
             {Spec::at(kBottom, {spread(n - 1, 5, 124), -24}, {112, 64}).button(promos[n - 1], pal::kTile).font(22)}});
}

void settingAndExit(std::vector<Entry>& t) {
    const Vec2 card{640, 460}, at{0, 20};
    t.push_back(panel("SettingPanel", card, pal::kSettingsCard, "Settings", at));
    t.back().rects.push_back(Spec::centred({0, -96}, {600, 40})
                                 .fill(pal::kCardTitle)
                                 .textColour(pal::kText)
                                 .label("Driving controls")
                                 .font(24));
    const std::array<std::pair<const char*, const char*>, 3> modes{
        {{"ArrowControlsButton", "Buttons"}, {"TiltControlsButton", "Tilt"}, {"SteeringControlsButton", "Wheel"}}};
    for (int i = 0; i < 3; ++i)
        t.push_back({modes[i].first, {Spec::centred({spread(i, 3, 200), -28}, {184, 72}).button(modes[i].second)}});
    t.push_back({"PrivacyButton", {Spec::centred({-150, 64}, {284, 72}).button("Privacy policy")}});
    t.push_back({"ConsentButton", {Spec::centred({150, 64}, {284, 72}).button("Ad consent")}});
    t.push_back({"SettingBackButton", {Spec::centred({0, 160}, {220, 72}).button("Back")}});

    t.push_back(panel("ExitPanel", {560, 260}, pal::kExitCard, "Leave the game?"));
    t.push_back({"yesButton", {Spec::centred({-130, 40}, {230, 80}).button("Yes, exit", pal::kButtonDanger)}});
    t.push_back({"noButton", {Spec::centred({130, 40}, {230, 80}).button("No, stay", pal::kButtonAccent)}});
}

void vehiclePanel(std::vector<Entry>& t) {
    t.push_back({"CarsSelection",
                 {backdrop(pal::kBackdropLight),
                  Spec::at(kBottom, {0, 0}, {0, 152}).stretchX(0).fill(pal::kVehiclesCard).corner(0)}});
    t.push_back({"CarsBackButton", {Spec::at(kTopLeft, {24, 80}, {160, 72}).button("Back", pal::kIcon)}});
    t.push_back({"CarBackWordButton", {Spec::centred({-380, -40}, {104, 128}).button("<", pal::kIcon).font(64)}});
    t.push_back({"CarForwordButton", {Spec::centred({380, -40}, {104, 128}).button(">", pal::kIcon).font(64)}});
    // Exactly one of each group shows at a time, so each group shares a place.
    for (int k = 1; k <= core::kVehicleCount; ++k)
        t.push_back(
            {fmt::format("settings{}", k), {Spec::at(kTop, {0, 80}, {420, 72}).fill(pal::kVehicleInfo).font(36)}});
    for (int k = 1; k < core::kVehicleCount; ++k)
        t.push_back(
            {fmt::format("CostofcarImage{}", k), {Spec::centred({0, 130}, {520, 60}).fill(pal::kLockNote).font(26)}});
    t.push_back(
        {"selectCar", {Spec::at(kBottomRight, {-24, -28}, {280, 96}).button("Select", pal::kButtonAccent).font(36)}});
    t.push_back({"buyBtn", {Spec::at(kBottomRight, {-24, -28}, {280, 96}).button("Unlock").font(36)}});

    // Each flag's unlock button lies over its choice button while the flag is locked.
    t.push_back({"FlagsBar", {Spec::at(kBottomLeft, {24, -20}, {616, 112}).fill(pal::kFlagsBar)}});
    for (int i = 0; i < static_cast<int>(menu_layout::kFlags.size()); ++i) {
        const Spec tile = Spec::at(kLeft, {12.0f + 100.0f * static_cast<float>(i), 0}, {88, 88}).font(20).corner(12);
        t.push_back({fmt::format("flagChoice{}", i),
                     {Spec(tile).button(fmt::format("Flag {}", i + 1),
                                        menu_layout::kFlags[static_cast<std::size_t>(i)].colour)}});
        t.push_back({fmt::format("rewardedFalgBtns[{}]", i), {Spec(tile).button("Unlock", pal::kLockedOverlay)}});
    }
}

void levelPanel(std::vector<Entry>& t) {
    const Vec2 card{1120, 600}, at{0, 28};
    const float header = titleY(card, at);
    // The header row: back, the title, the two modes.
    t.push_back({"LevelsSelection",
                 {backdrop(), Spec::centred(at, card).fill(pal::kLevelsCard).corner(24),
                  Spec::centred({-96, header}, {400, 72})
                      .fill(pal::kCardTitle)
                      .textColour(pal::kText)
                      .label("Choose a level")
                      .font(38)}});
    t.push_back({"LevelsBackButton", {Spec::centred({-464, header}, {160, 72}).button("Back")}});
    t.push_back({"classicModeButton", {Spec::centred({228, header}, {200, 72}).button("Classic", pal::kButtonAccent)}});
    t.push_back({"ParkingLotModeButton", {Spec::centred({444, header}, {200, 72}).button("Parking lot")}});
    // Ten to a row, three rows; a locked level's button shows greyed.
    t.push_back({"classicLevels", {Spec::centred({0, 72}, {1096, 464}).fill(pal::kLevelGrid).corner(18)}});
    for (int i = 0; i < core::kLevelCount; ++i) {
        const Vec2 cell{14.0f + 108.0f * static_cast<float>(i % 10), 20.0f + 148.0f * static_cast<float>(i / 10)};
        t.push_back({fmt::format("LevelButton[{}]", i),
                     {Spec::at(kTopLeft, cell, {96, 128}).button(std::to_string(i + 1), pal::kLevelButton).font(40)}});
    }
}

void rewardPanels(std::vector<Entry>& t) {
    const Vec2 card{900, 440}, at{0, 20};
    t.push_back(panel("rewardedPannel", card, pal::kRewardsCard, "Watch ads, earn cash", at));
    // The payouts of the five counters, at their targets.
    const std::array<int, 5> cash{1500, 2500, 4000, 6000, 11000};
    for (int n = 1; n <= 5; ++n) {
        const float x = spread(n - 1, 5, 172);
        t.push_back({fmt::format("RewardBtn{}", n),
                     {Spec::centred({x, -40}, {160, 120})
                          .button(fmt::format("{} cash", cash[n - 1]), pal::kButtonReward)
                          .font(26)}});
        t.push_back({fmt::format("rewardcountText{}", n), {Spec::centred({x, 58}, {160, 56}).fill(pal::kProgress)}});
    }
    t.push_back({"ClossRewardPannelButton", {Spec::centred({0, 150}, {220, 72}).button("Close")}});

    t.push_back(panel("rewardClaimPannel", {600, 340}, pal::kMenuClaimCard, "Reward!"));
    t.push_back({"rewardClamText", {Spec::centred({0, -20}, {560, 72}).textColour(pal::kText).font(32)}});
    t.push_back({"CloseClaimButton", {Spec::centred({0, 100}, {220, 72}).button("OK", pal::kButtonAccent)}});
}

} // namespace

std::vector<Entry> menuUi() {
    std::vector<Entry> t;
    mainPanel(t);
    settingAndExit(t);
    vehiclePanel(t);
    levelPanel(t);
    t.push_back({"loadingPannel", {cover("Loading...")}});
    rewardPanels(t);
    return t;
}

void layOutMenu(engine::Runtime& runtime) { ui::apply(ui::sceneRoots(runtime), menuUi()); }

} // namespace scenes
