// The gameplay scene on screen. While driving, only the control-mode switch
// and the level plate beside it (top left, out of the road's line of sight),
// the time and the speed (top centre), pause (top right), the level's title
// for its first seconds (under the time and speed) and, when offered, the double reward (right edge) show, all clear of
// the driving controls along the bottom. Every panel that ends or interrupts the drive dims the view and brings its own
// card; nothing that takes a press lies in the medium-rectangle banner's place at the bottom left.
// On a phone's short screen (compact) every button is at least kThumb either way and every text at
// least kSmallestFont tall.
#include "core/Payouts.h"
#include "scenes/AppIds.h"
#include "scenes/ObjectNames.h"
#include "scenes/SceneUi.h"

#include <fmt/format.h>
#include <array>

namespace scenes {

using namespace ui;
namespace pal = palette;

namespace {

RectDef howToLine(float y, float phoneY, std::string_view text) {
    return RectDef::at(kTop, {0, y}, {680, 24})
        .fill(pal::kCardTitle)
        .textColour(pal::kText)
        .label(text)
        .font(19)
        .compact(RectDef::at(kTop, {0, phoneY}, {920, 30}).font(kSmallestFont));
}

// A plate's caption along its top half.
RectDef caption(std::string_view text) {
    return RectDef::full()
        .fill(pal::kCardTitle)
        .textColour(pal::kText)
        .label(text)
        .font(18)
        .labelAt(engine::UiRect::LabelPlace::Top)
        .compact(RectDef::full().font(kSmallestFont));
}

void drivingView(std::vector<Entry>& t) {
    t.push_back({names::missions,
                 {RectDef::at(kTopLeft, {260, kTopRow}, {150, 72})
                      .fill(pal::kHud)
                      .font(34)
                      .corner(16)
                      .labelAt(engine::UiRect::LabelPlace::Bottom)
                      .compact(RectDef::at(kTopLeft, {276, kTopRow}, {150, kThumb})),
                  caption("LEVEL")}});
    // The time and the speed in the middle of the top row; the title card
    // shows under them for the level's first seconds.
    auto hudPlate = [&](const char* name, float x, const char* title) {
        t.push_back({name,
                     {RectDef::at(kTop, {x, kTopRow}, {180, 72})
                          .fill(pal::kHud)
                          .font(38)
                          .corner(16)
                          .labelAt(engine::UiRect::LabelPlace::Bottom)
                          .compact(RectDef::at(kTop, {x * 100.0f / 96.0f, kTopRow}, {180, kThumb})),
                      caption(title)}});
    };
    hudPlate(names::hudTime, -96, "TIME");
    hudPlate(names::hudSpeed, 96, "KM/H");
    t.push_back({names::levelTitle,
                 {RectDef::at(kTop, {0, kTopRow + 84}, {440, 72})
                      .fill(pal::kHud)
                      .font(36)
                      .corner(16)
                      .compact(RectDef::at(kTop, {0, kTopRow + kThumb + 12}, {440, 72}))}});
    t.push_back({names::vehicleControls, {RectDef::full()}});
    // Exactly one shows, the one of the mode that is on; a press moves to the next.
    const RectDef modeButton = RectDef::at(kTopLeft, {24, kTopRow}, {220, 72});
    const RectDef modeCompact = RectDef::at(kTopLeft, {24, kTopRow}, {240, kThumb}).font(kSmallestFont);
    t.push_back({names::steeringControllsButton,
                 {RectDef(modeButton).button("Controls: buttons", pal::kIcon).font(22).compact(modeCompact)}});
    t.push_back({names::tiltControlsButton,
                 {RectDef(modeButton).button("Controls: wheel", pal::kIcon).font(22).compact(modeCompact)}});
    t.push_back({names::buttonControlsButton,
                 {RectDef(modeButton).button("Controls: tilt", pal::kIcon).font(22).compact(modeCompact)}});
    t.push_back({names::pauseBtn,
                 {RectDef::at(kTopRight, {-24, kTopRow}, {140, 72})
                      .button("Pause", pal::kIcon)
                      .compact(RectDef::at(kTopRight, {-24, kTopRow}, {160, kThumb}))}});

    // Shown while driving, so a card in the middle rather than a modal panel.
    // On a phone the card starts under the top row, and OK stands in its right corner, clear of the steering wheel.
    t.push_back({names::tutorialPanel,
                 {RectDef::centred({0, -50}, {720, 260})
                      .fill(pal::kTutorialCard)
                      .corner(24)
                      .compact(RectDef::centred({0, 0}, {960, 300})),
                  RectDef::at(kTop, {0, 10}, {600, 46})
                      .fill(pal::kCardTitle)
                      .textColour(pal::kText)
                      .label("How to drive")
                      .font(34)
                      .compact(RectDef::at(kTop, {0, 8}, {800, 46})),
                  RectDef::at(kTop, {0, 58}, {680, 30})
                      .fill(pal::kCardTitle)
                      .textColour(pal::kText)
                      .label("Reach the finish. Don't hit anything!")
                      .font(24)
                      .compact(RectDef::at(kTop, {0, 56}, {900, 34}).font(26)),
                  // The controls of each kind of device the game runs on.
                  howToLine(90, 94, "Keys: arrows or W A S D to drive and steer, Space to brake"),
                  howToLine(114, 126, "Gamepad: right trigger to drive, left to brake, stick to steer"),
                  howToLine(138, 158, "Touch: GAS and BRAKE on the right, the steering on the left")}});
    t.push_back({names::okButton,
                 {RectDef::at(kBottom, {0, -24}, {200, 64})
                      .button("OK", pal::kButtonAccent)
                      .compact(RectDef::at(kBottomRight, {-24, -16}, {220, kThumb}))}});
    t.push_back({names::crashh,
                 {RectDef::centred({0, -110}, {560, 150}).fill(pal::kCrash).label("CRASH!").font(72).corner(20)}});
}

// A big button for the way on, then a row of smaller ones under it; on a
// phone both rows thumb-high, from `phoneTop`.
void actions(std::vector<Entry>& t, const char* primary, const char* primaryLabel,
             const std::vector<std::pair<const char*, const char*>>& row, float top, float phoneTop) {
    t.push_back({primary,
                 {RectDef::centred({0, top}, {320, 96})
                      .button(primaryLabel, pal::kButtonAccent)
                      .font(36)
                      .compact(RectDef::centred({0, phoneTop}, {320, kThumb}))}});
    const int count = static_cast<int>(row.size());
    const float pitch = count > 2 ? 212.0f : 240.0f;
    const float width = count > 2 ? 196.0f : 220.0f;
    for (int i = 0; i < count; ++i)
        t.push_back({row[i].first,
                     {RectDef::centred({spread(i, count, pitch), top + 108}, {width, 72})
                          .button(row[i].second)
                          .compact(RectDef::centred({spread(i, count, pitch), phoneTop + 96}, {width, kThumb}))}});
}

void outcomePanels(std::vector<Entry>& t) {
    // The summary (level, time, what was earned), the ways on, then the other titles under their heading.
    const Vec2 complete{680, 500}, completeAt{0, 16};
    t.push_back(
        panel(names::CompletePanel, complete, pal::kCompleteCard, "Level complete!", completeAt, {720, 508}, {0, -6}));
    t.back().rects.push_back(RectDef::centred({0, 171}, {600, 22})
                                 .fill(pal::kCardTitle)
                                 .textColour(pal::kText)
                                 .label("More games")
                                 .font(20)
                                 .compact(RectDef::centred({0, 131}, {640, 26}).font(kSmallestFont)));
    t.push_back({names::completeSummary,
                 {RectDef::centred({0, -118}, {600, 64})
                      .textColour(pal::kText)
                      .font(26)
                      .compact(RectDef::centred({0, -150}, {640, 60}))}});
    t.push_back({names::completeBest,
                 {RectDef::centred({0, -64}, {600, 40})
                      .fill(pal::kHud)
                      .font(24)
                      .corner(20)
                      .compact(RectDef::centred({0, -98}, {640, 36}))}});
    actions(t, names::nextLevelBtn, "Next level",
            {{names::completeRetryBtn, "Retry"}, {names::levelListBtn, "Levels"}, {names::completeHomeBtn, "Home"}}, 12,
            -28);
    for (int n = 1; n <= 5; ++n) {
        const std::string_view title = app_ids::kPromos[static_cast<std::size_t>(n - 1)].title;
        t.push_back({names::promoGameBtn(n),
                     {RectDef::centred({spread(n - 1, 5, 128), 218}, {120, 64})
                          .button(title, pal::kTile)
                          .font(19)
                          .compact(RectDef::centred({spread(n - 1, 5, 128), 192}, {120, kThumb})
                                       .label(twoLines(title))
                                       .font(kSmallestFont))}});
    }

    const Vec2 small{620, 380};
    t.push_back(panel(names::FailedPanel, small, pal::kFailedCard, "Level failed"));
    actions(t, names::failedRetryBtn, "Retry", {{names::failedLevelListBtn, "Levels"}, {names::failedHomeBtn, "Home"}},
            -30, -40);

    t.push_back(panel(names::PausePanel, small, pal::kPauseCard, "Paused"));
    actions(t, names::resumeBtn, "Resume", {{names::pauseRetryBtn, "Retry"}, {names::pauseHomeBtn, "Home"}}, -30, -40);

    const Vec2 rate{620, 400};
    t.push_back(panel(names::RateUsPanel, rate, pal::kRateUsCard, "Enjoying the game?"));
    t.back().rects.push_back(RectDef::centred({0, -92}, {580, 44})
                                 .fill(pal::kCardTitle)
                                 .textColour(pal::kText)
                                 .label("Rate us on the store!")
                                 .font(26));
    t.push_back(
        {names::rateBtn, {RectDef::centred({0, -10}, {320, 88}).button("Rate now", pal::kButtonAccent).font(34)}});
    t.push_back({names::laterBtn,
                 {RectDef::centred({-120, 96}, {220, 72})
                      .button("Later")
                      .compact(RectDef::centred({-120, 96}, {220, kThumb}))}});
    t.push_back(
        {names::neverBtn,
         {RectDef::centred({120, 96}, {220, 72}).button("Never").compact(RectDef::centred({120, 96}, {220, kThumb}))}});
}

void claimPanel(std::vector<Entry>& t, const char* panelName, Vec4 card, const char* title, const char* text,
                const char* close) {
    t.push_back(panel(panelName, {600, 320}, card, title));
    t.push_back({text, {RectDef::centred({0, -20}, {560, 64}).textColour(pal::kText).font(30)}});
    t.push_back({close,
                 {RectDef::centred({0, 90}, {220, 72})
                      .button("OK", pal::kButtonAccent)
                      .compact(RectDef::centred({0, 90}, {220, kThumb}))}});
}

void rewardPanels(std::vector<Entry>& t) {
    // Each offer says what it gives for the ad it asks for. The time offer
    // gives a message alone: the drive has no clock.
    t.push_back(panel(names::rewardPannel, {680, 410}, pal::kOfferCard, "A gift! Watch an ad for", {0, 24}));
    const std::array<std::pair<const char*, std::string>, 4> offers{
        {{names::rewardCoinsBtn, fmt::format("+{}", core::payouts::coinsOfferLabel(core::payouts::kGamePlayCoins))},
         {names::rewardTimeBtn, "A bonus message"},
         {names::rewardSkinBtn, "New paint"},
         {names::rewardDoubleOfferBtn, fmt::format("A +{} offer", core::payouts::kGamePlayDouble)}}};
    for (int i = 0; i < 4; ++i)
        t.push_back({offers[i].first,
                     {RectDef::centred({spread(i % 2, 2, 320), i < 2 ? -46.0f : 58.0f}, {300, 88})
                          .button(offers[i].second, pal::kButtonReward)}});
    t.push_back({names::closeRewardBtn,
                 {RectDef::centred({0, 162}, {240, 72})
                      .button("No thanks")
                      .compact(RectDef::centred({0, 162}, {240, kThumb}))}});

    claimPanel(t, names::clamRewardPannel, pal::kGameClaimCard, "Reward!", names::rewardClamText, names::claimCloseBtn);
    // May stay up while driving: on the right edge, above the corner.
    t.push_back({names::doubleRewardBtn,
                 {RectDef::at(kRight, {-24, -60}, {260, 80})
                      .button(fmt::format("Watch an ad: +{}", core::payouts::kGamePlayDouble), pal::kButtonReward)
                      .font(24)
                      .compact(RectDef::at(kRight, {-24, -60}, {280, kThumb}))}});
    claimPanel(t, names::rewardClaimDoublePannel, pal::kDoubleClaimCard, "Double reward!", names::rewardClamDoubleText,
               names::doubleClaimCloseBtn);
}

} // namespace

std::vector<Entry> gamePlayUi() {
    std::vector<Entry> t;
    drivingView(t);
    outcomePanels(t);
    rewardPanels(t);
    return t;
}

void layOutGamePlay(engine::Runtime& runtime) { ui::apply(ui::sceneRoots(runtime), gamePlayUi()); }

} // namespace scenes
