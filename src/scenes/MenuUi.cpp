// The menu on screen. The main panel leaves the middle to the vehicle on its
// turntable: PLAY big below it, settings and pages down the left, rewards down
// the right, the other titles as small tiles along the bottom. The vehicle
// panel keeps the vehicle in view under a light dimmer, with the arrows either
// side of it and the flags and the select button on a bar along the bottom.
// On a phone's short screen (compact) every button is at least kThumb either
// way and every text at least kSmallestFont tall: the left column becomes two,
// and the other panels make room the same way.
#include "core/Levels.h"
#include "core/Payouts.h"
#include "scenes/AppIds.h"
#include "scenes/MenuLayout.h"
#include "scenes/ObjectNames.h"
#include "scenes/SceneUi.h"

#include <fmt/format.h>
#include <array>

namespace scenes {

using namespace ui;
namespace pal = palette;

namespace {

void mainPanel(std::vector<Entry>& t) {
    // The tray of the other titles, with its heading, under PLAY.
    t.push_back({names::MenuPanel,
                 {RectDef::full(),
                  RectDef::at(kBottom, {0, -8}, {680, 112})
                      .fill(pal::kPromoStrip)
                      .corner(16)
                      .compact(RectDef::at(kBottom, {0, -8}, {680, 128})),
                  RectDef::at(kBottom, {0, -84}, {660, 28})
                      .fill(pal::kCardTitle)
                      .textColour(pal::textOn(pal::kPromoStrip))
                      .label("More games")
                      .font(22)
                      .compact(RectDef::at(kBottom, {0, -110}, {660, 26}).font(kSmallestFont))}});
    t.push_back({names::PlayButton,
                 {RectDef::at(kBottom, {0, -128}, {360, 104})
                      .button("PLAY", pal::kButtonAccent)
                      .font(52)
                      .corner(28)
                      .compact(RectDef::at(kBottom, {0, -140}, {340, 100}).font(48))}});
    // One of the two shows: the state the sound is in. On a phone the exit
    // joins the left-hand buttons: the right column is the rewards' from the top.
    const RectDef sound = RectDef::at(kTopLeft, {24, kTopRow}, {200, 72});
    const RectDef soundCompact = RectDef::at(kTopLeft, {24, kTopRow}, {200, kThumb}).font(kSmallestFont);
    t.push_back({names::soundOnn, {RectDef(sound).button("Sound: on", pal::kIcon).compact(soundCompact)}});
    t.push_back({names::soundOff, {RectDef(sound).button("Sound: off", pal::kIcon).compact(soundCompact)}});
    t.push_back({names::ExitButton,
                 {RectDef::at(kTopRight, {-24, kTopRow}, {220, 72})
                      .button("Exit", pal::kIcon)
                      .compact(RectDef::at(kTopLeft, {232, kTopRow + 192}, {200, kThumb}))}});
    t.push_back({names::cashAndProgress,
                 {RectDef::at(kTop, {0, kTopRow + 8}, {560, 56})
                      .fill(pal::kHud)
                      .font(28)
                      .compact(RectDef::at(kTop, {0, kTopRow}, {400, 48}).font(kSmallestFont))}});
    t.push_back({names::medalsTotal,
                 {RectDef::at(kTop, {0, kTopRow + 72}, {300, 44})
                      .fill(pal::kHud)
                      .font(24)
                      .compact(RectDef::at(kTop, {0, kTopRow + 54}, {300, 40}))}});

    // Down the left, ending above the medium-rectangle banner's place; on a
    // phone two to a row after the sound.
    const std::array<std::pair<const char*, const char*>, 4> left{{{names::SettingButton, "Settings"},
                                                                   {names::RateUsButton, "Rate us"},
                                                                   {names::ShareButton, "Share"},
                                                                   {names::MoreGameButton, "All our games"}}};
    for (int i = 0; i < 4; ++i) {
        const int cell = i + 1; // after the sound's
        t.push_back({left[i].first,
                     {RectDef::at(kTopLeft, {24, 188.0f + 70.0f * static_cast<float>(i)}, {220, 64})
                          .button(left[i].second)
                          .compact(RectDef::at(kTopLeft,
                                               {24.0f + 208.0f * static_cast<float>(cell % 2),
                                                kTopRow + 96.0f * static_cast<float>(cell / 2)},
                                               {200, kThumb})
                                       .font(kSmallestFont))}});
    }

    // Each rewarded button pays the plain reward while no other panel is open.
    const std::string plain = fmt::format("+{}", core::payouts::kMenuPlain);
    const std::array<std::pair<const char*, std::string>, 6> right{
        {{names::FreeRewardsButton, "Cash rewards"},
         {names::rewardedVideoButton, "Watch an ad: " + plain},
         {names::rewardedbtn1, "Watch ad 2: " + plain},
         {names::rewardedbtn2, "Watch ad 3: " + plain},
         {names::rewardedbtn3, "Watch ad 4: " + plain},
         {names::rewardedbtn4, "Watch ad 5: " + plain}}};
    for (int i = 0; i < 6; ++i)
        t.push_back({right[i].first,
                     {RectDef::at(kTopRight, {-24, 188.0f + 70.0f * static_cast<float>(i)}, {240, 64})
                          .button(right[i].second, i == 0 ? pal::kButton : pal::kButtonReward)
                          .font(24)
                          .compact(RectDef::at(kTopRight, {-24, kTopRow + 96.0f * static_cast<float>(i)}, {240, kThumb})
                                       .font(kSmallestFont))}});

    for (int n = 1; n <= 5; ++n) {
        const std::string_view title = app_ids::kPromos[static_cast<std::size_t>(n - 1)].title;
        t.push_back({names::promoGameButton(n),
                     {RectDef::at(kBottom, {spread(n - 1, 5, 132), -16}, {124, 64})
                          .button(title, pal::kTile)
                          .font(20)
                          .compact(RectDef::at(kBottom, {spread(n - 1, 5, 132), -14}, {124, kThumb})
                                       .label(twoLines(title))
                                       .font(kSmallestFont))}});
    }
}

void settingAndExit(std::vector<Entry>& t) {
    const Vec2 card{640, 460}, at{0, 20};
    t.push_back(panel(names::SettingPanel, card, pal::kSettingsCard, "Settings", at, {760, 440}, {0, -26}));
    t.back().rects.push_back(RectDef::centred({0, -96}, {600, 40})
                                 .fill(pal::kCardTitle)
                                 .textColour(pal::kText)
                                 .label("Driving controls")
                                 .font(24)
                                 .compact(RectDef::centred({0, -142}, {700, 36}).font(26)));
    const std::array<std::pair<const char*, const char*>, 3> modes{{{names::ArrowControlsButton, "Buttons"},
                                                                    {names::TiltControlsButton, "Tilt"},
                                                                    {names::SteeringControlsButton, "Wheel"}}};
    for (int i = 0; i < 3; ++i)
        t.push_back({modes[i].first,
                     {RectDef::centred({spread(i, 3, 200), -28}, {184, 72})
                          .button(modes[i].second)
                          .compact(RectDef::centred({spread(i, 3, 236), -82}, {220, kThumb}))}});
    t.push_back({names::PrivacyButton,
                 {RectDef::centred({-150, 64}, {284, 72})
                      .button("Privacy policy")
                      .compact(RectDef::centred({-170, 22}, {320, kThumb}))}});
    t.push_back({names::ConsentButton,
                 {RectDef::centred({150, 64}, {284, 72})
                      .button("Ad consent")
                      .compact(RectDef::centred({170, 22}, {320, kThumb}))}});
    t.push_back(
        {names::SettingBackButton,
         {RectDef::centred({0, 160}, {220, 72}).button("Back").compact(RectDef::centred({0, 130}, {240, kThumb}))}});

    t.push_back(panel(names::ExitPanel, {560, 260}, pal::kExitCard, "Leave the game?", {0, 0}, {600, 300}, {0, 0}));
    t.push_back({names::yesButton,
                 {RectDef::centred({-130, 40}, {230, 80})
                      .button("Yes, exit", pal::kButtonDanger)
                      .compact(RectDef::centred({-135, 40}, {250, kThumb}))}});
    t.push_back({names::noButton,
                 {RectDef::centred({130, 40}, {230, 80})
                      .button("No, stay", pal::kButtonAccent)
                      .compact(RectDef::centred({135, 40}, {250, kThumb}))}});
}

// The chequered flag's swatch: black squares on its white in the bottom half, under its name.
void chequer(Entry& tile) {
    constexpr int kColumns = 6, kRows = 3;
    constexpr float kSquare = 12.0f;
    for (int row = 0; row < kRows; ++row)
        for (int column = row % 2; column < kColumns; column += 2)
            tile.rects.push_back(RectDef::at(kBottom,
                                             {(static_cast<float>(column) - (kColumns - 1) * 0.5f) * kSquare,
                                              -6.0f - static_cast<float>(kRows - 1 - row) * kSquare},
                                             {kSquare, kSquare})
                                     .fill(pal::kChequerInk)
                                     .corner(0));
}

void vehiclePanel(std::vector<Entry>& t) {
    t.push_back({names::CarsSelection,
                 {backdrop(pal::kBackdropLight), RectDef::at(kBottom, {0, 0}, {0, 152})
                                                     .stretchX(0)
                                                     .fill(pal::kVehiclesCard)
                                                     .corner(0)
                                                     .compact(RectDef::at(kBottom, {0, 0}, {0, 176}).stretchX(0))}});
    t.push_back({names::CarsBackButton,
                 {RectDef::at(kTopLeft, {24, kTopRow}, {160, 72})
                      .button("Back", pal::kIcon)
                      .compact(RectDef::at(kTopLeft, {24, kTopRow}, {160, kThumb}))}});
    t.push_back(
        {names::CarBackWordButton, {RectDef::centred({-380, -40}, {104, 128}).button("<", pal::kIcon).font(64)}});
    t.push_back({names::CarForwordButton, {RectDef::centred({380, -40}, {104, 128}).button(">", pal::kIcon).font(64)}});
    // Exactly one of each group shows at a time, so each group shares a place.
    for (int k = 1; k <= core::kVehicleCount; ++k)
        t.push_back(
            {names::settings(k), {RectDef::at(kTop, {0, kTopRow}, {420, 72}).fill(pal::kVehicleInfo).font(36)}});
    for (int k = 1; k < core::kVehicleCount; ++k)
        t.push_back({names::CostofcarImage(k), {RectDef::centred({0, 130}, {520, 60}).fill(pal::kLockNote).font(26)}});
    // On a phone the flags' bar takes the bottom's width: the select button stands over its right end.
    const RectDef select = RectDef::at(kBottomRight, {-24, -28}, {280, 96});
    const RectDef selectCompact = RectDef::at(kBottomRight, {-24, -188}, {280, 96});
    t.push_back(
        {names::selectCar,
         {RectDef(select).button("Select", pal::kButtonAccent).font(36).compact(RectDef(selectCompact).font(36))}});
    // In the select button's place, a word on the bar: no button.
    t.push_back(
        {names::buyBtn,
         {RectDef(select).fill(pal::kVehiclesCard).label("Locked").font(36).compact(RectDef(selectCompact).font(36))}});

    // Right of the medium-rectangle banner's place. Each flag's unlock button
    // lies over its choice button while the flag is locked: the flag's name
    // stays readable in the top half, "Unlock" takes the bottom half.
    t.push_back({names::FlagsBar,
                 {RectDef::at(kBottomLeft, {316, -20}, {616, 112})
                      .fill(pal::kFlagsBar)
                      .compact(RectDef::at(kBottomLeft, {316, -12}, {900, 152}))}});
    for (int i = 0; i < static_cast<int>(menu_layout::kFlags.size()); ++i) {
        const RectDef tile =
            RectDef::at(kLeft, {12.0f + 100.0f * static_cast<float>(i), 0}, {88, 88})
                .font(16)
                .corner(12)
                .compact(
                    RectDef::at(kLeft, {12.0f + 148.0f * static_cast<float>(i), 0}, {140, 136}).font(kSmallestFont));
        const engine::Material& flag = menu_layout::kFlags[static_cast<std::size_t>(i)];
        Entry choice{
            names::flagChoice(i),
            {RectDef(tile).button(menu_layout::flagTitle(flag), flag.colour).labelAt(engine::UiRect::LabelPlace::Top)}};
        if (i == menu_layout::kChequeredFlag) chequer(choice);
        t.push_back(std::move(choice));
        // The unlock button takes the whole tile's presses but darkens only
        // its bottom half, so the flag's name and colour read as they are.
        t.push_back({names::rewardedFalgBtns(i),
                     {RectDef(tile).fill(Vec4{0.0f}),
                      RectDef::at(kBottom, {0, 0}, {88, 44})
                          .fill(pal::kLockedOverlay)
                          .textColour(pal::kText)
                          .label("Watch an ad\nto unlock")
                          .font(14)
                          .corner(12)
                          .compact(RectDef::at(kBottom, {0, 0}, {140, 68}).font(kSmallestFont))}});
    }
}

void levelPanel(std::vector<Entry>& t) {
    // The card ends above the medium-rectangle banner's place; on a phone it
    // takes nearly the whole width, so that the rows of thumb-sized buttons
    // still end above it.
    const Vec2 card{1120, 362}, at{0, -75};
    const Vec2 phoneCard{1250, 388}, phoneAt{0, -74};
    const float header = titleY(card, at);
    const float phoneHeader = -216.0f;
    auto inHeader = [&](float x, float phoneX, float width, float phoneWidth) {
        return std::pair{RectDef::centred({x, header}, {width, 72}),
                         RectDef::centred({phoneX, phoneHeader}, {phoneWidth, kThumb})};
    };
    // The header row: back, the title, the two modes.
    t.push_back(
        {names::LevelsSelection,
         {backdrop(),
          RectDef::centred(at, card).fill(pal::kLevelsCard).corner(24).compact(RectDef::centred(phoneAt, phoneCard)),
          RectDef::centred({-96, header}, {400, 72})
              .fill(pal::kCardTitle)
              .textColour(pal::kText)
              .label("Choose a level")
              .font(38)
              .compact(RectDef::centred({-96, phoneHeader}, {400, 72}))}});
    const auto back = inHeader(-464, -520, 160, 170);
    t.push_back({names::LevelsBackButton, {RectDef(back.first).button("Back").compact(back.second)}});
    const auto classic = inHeader(228, 240, 200, 200);
    t.push_back({names::classicModeButton,
                 {RectDef(classic.first).button("Classic", pal::kButtonAccent).compact(classic.second)}});
    const auto parking = inHeader(444, 460, 200, 220);
    t.push_back({names::ParkingLotModeButton,
                 {RectDef(parking.first)
                      .fill(pal::kCardTitle)
                      .textColour(pal::kText)
                      .label("Parking:\ncoming soon")
                      .font(22)
                      .compact(RectDef(parking.second).font(kSmallestFont))}});
    // Ten to a row, three rows; the marks (tick, padlock, the next level in
    // the accent colour) come from LevelButtonMarks.
    t.push_back({names::classicLevels,
                 {RectDef::centred({0, -31}, {1096, 266})
                      .fill(pal::kLevelGrid)
                      .corner(18)
                      .compact(RectDef::centred({0, -30}, {1220, 284}))}});
    for (int i = 0; i < core::kLevelCount; ++i) {
        const auto column = static_cast<float>(i % 10), row = static_cast<float>(i / 10);
        const Vec2 cell{14.0f + 108.0f * column, 8.0f + 86.0f * row};
        const Vec2 phoneCell{10.0f + 121.0f * column, 6.0f + 92.0f * row};
        // Plates for the level's best time (along the bottom) and its medal (a
        // disc top left), written by LevelButtonMarks.
        t.push_back({names::LevelButton(i),
                     {RectDef::at(kTopLeft, cell, {96, 80})
                          .button(std::to_string(i + 1), pal::kLevelButton)
                          .font(40)
                          .compact(RectDef::at(kTopLeft, phoneCell, {112, kThumb})),
                      RectDef::full()
                          .fill(pal::kCardTitle)
                          .font(18)
                          .labelAt(engine::UiRect::LabelPlace::Bottom)
                          .compact(RectDef::full().font(kSmallestFont)),
                      RectDef::at(kTopLeft, {8, 8}, {20, 20}).fill(pal::kCardTitle).corner(10)}});
    }
    t.push_back({names::levelsProgress,
                 {RectDef::centred({0, 136}, {560, 56})
                      .fill(pal::kHud)
                      .font(28)
                      .compact(RectDef::centred({0, 150}, {560, 48}))}});
}

void rewardPanels(std::vector<Entry>& t) {
    const Vec2 card{900, 440}, at{0, 20};
    t.push_back(panel(names::rewardedPannel, card, pal::kRewardsCard, "Watch ads, earn cash", at));
    // Each counter pays at its target; the plate under it shows the ads watched so far.
    for (int n = 1; n <= 5; ++n) {
        const float x = spread(n - 1, 5, 172);
        t.push_back({names::RewardBtn(n),
                     {RectDef::centred({x, -40}, {160, 120})
                          .button(fmt::format("+{} cash\nafter {} ads",
                                              core::payouts::kMenuCounters[static_cast<std::size_t>(n - 1)],
                                              menu_layout::kCounterTargets[static_cast<std::size_t>(n - 1)]),
                                  pal::kButtonReward)
                          .font(24)}});
        t.push_back({names::rewardcountText(n), {RectDef::centred({x, 58}, {160, 56}).fill(pal::kProgress)}});
    }
    t.push_back(
        {names::ClossRewardPannelButton,
         {RectDef::centred({0, 150}, {220, 72}).button("Close").compact(RectDef::centred({0, 150}, {240, kThumb}))}});

    t.push_back(panel(names::rewardClaimPannel, {600, 340}, pal::kMenuClaimCard, "Reward!"));
    t.push_back({names::rewardClamText, {RectDef::centred({0, -20}, {560, 72}).textColour(pal::kText).font(32)}});
    t.push_back({names::CloseClaimButton,
                 {RectDef::centred({0, 100}, {220, 72})
                      .button("OK", pal::kButtonAccent)
                      .compact(RectDef::centred({0, 100}, {220, kThumb}))}});
}

} // namespace

std::vector<Entry> menuUi() {
    std::vector<Entry> t;
    mainPanel(t);
    settingAndExit(t);
    vehiclePanel(t);
    levelPanel(t);
    t.push_back({names::loadingPannel, {cover("Loading...")}});
    rewardPanels(t);
    return t;
}

void layOutMenu(engine::Runtime& runtime) { ui::apply(ui::sceneRoots(runtime), menuUi()); }

} // namespace scenes
