// Where the view puts the ads, the driving controls and the scenery: at every
// tested screen size no banner covers a driving control and no button that can
// show while driving lies on one; no tree stands where the player drives.
#include "adnet/AdTypes.h"
#include "adnet/SandboxScreen.h"
#include "app/GameSession.h"
#include "content/GameContent.h"
#include "core/CrossSceneState.h"
#include "core/Levels.h"
#include "core/SceneIndex.h"
#include "engine/Ui.h"
#include "engine/UiLayout.h"
#include "levels/LevelFile.h"
#include "menu/MainMenu.h"
#include "scenes/SceneUi.h"
#include "view/AdsOverlay.h"
#include "view/DrivingControls.h"
#include "view/GameView.h"
#include "view/KeyShortcuts.h"
#include "view/Scenery.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::ScreenRect;
using engine::Vec2;

// A screen's drawing buffer and its pixels per device (CSS) pixel.
struct Screen {
    Vec2 pixels;
    float ratio = 1.0f;
};
// 16:9, a phone wider than that, and a 4:3 tablet, as the desktop lays them
// out; then phones held sideways (844 x 390 at 3, 740 x 360 at 2, each also
// less a notch's 47 px at either side), which lay out compact.
const std::vector<Screen> kScreens{{{1280, 720}},        {{2400, 1080}},      {{1024, 768}},      {{2532, 1170}, 3.0f},
                                   {{2250, 1170}, 3.0f}, {{1480, 720}, 2.0f}, {{1292, 720}, 2.0f}};

std::string describe(const Screen& s) {
    return std::to_string(int(s.pixels.x)) + "x" + std::to_string(int(s.pixels.y)) + "@" + std::to_string(int(s.ratio));
}
ScreenRect screenRect(const render::Rect& r) { return {r.min, r.max}; }

struct Places {
    ScreenRect medium, top, adaptive;
    std::vector<std::pair<const char*, ScreenRect>> controls;
};

Places placesOn(const Screen& screen) {
    const glm::ivec2 fb{static_cast<int>(screen.pixels.x), static_cast<int>(screen.pixels.y)};
    const view::AdsGeometry ads = view::GameView::adsGeometryFor(fb, screen.ratio);
    using adnet::AdPosition;
    using adnet::AdSize;
    Places p;
    p.medium = screenRect(
        ads.banner({adnet::AdSlot::PrimaryLargeBanner, AdSize::mediumRectangle(), AdPosition::BottomLeft, true, ""}));
    p.top = screenRect(ads.banner({adnet::AdSlot::PrimaryBanner, AdSize::banner(), AdPosition::TopLeft, true, ""}));
    // The tallest anchored adaptive banner a network gives.
    p.adaptive = screenRect(ads.banner(
        {adnet::AdSlot::PrimaryAbBanner, {fb.x, 90, AdSize::Kind::AnchoredAdaptive}, AdPosition::Top, true, ""}));
    const view::DrivingGeometry d = view::GameView::drivingGeometryFor(fb);
    const float grip = d.wheelRadius() * 1.15f; // the wheel takes a press this far from its centre
    p.controls = {{"steer left", screenRect(d.steerLeft())},
                  {"steer right", screenRect(d.steerRight())},
                  {"gas", screenRect(d.gas())},
                  {"brake", screenRect(d.brake())},
                  {"wheel", {d.wheelCentre() - Vec2(grip), d.wheelCentre() + Vec2(grip)}}};
    return p;
}

TEST(ScreenPlaces, BannersSitWhereTheLayoutTablesKeepFree) {
    for (const Screen& at : kScreens) {
        const Vec2 screen = at.pixels;
        const Places p = placesOn(at);
        const float s = engine::UiLayout(screen).scale();
        EXPECT_EQ(p.medium.min, Vec2(0.0f, screen.y - scenes::kMediumBanner.y * s)) << describe(at);
        EXPECT_EQ(p.medium.max, Vec2(scenes::kMediumBanner.x * s, screen.y)) << describe(at);
        EXPECT_LE(p.top.max.y, scenes::kBannerStrip * s) << describe(at);
        EXPECT_LE(p.adaptive.max.y, scenes::kBannerStrip * s) << describe(at);
    }
}

TEST(ScreenPlaces, NoBannerCoversADrivingControl) {
    for (const Screen& at : kScreens) {
        const Vec2 screen = at.pixels;
        const Places p = placesOn(at);
        for (const auto& [name, rect] : p.controls) {
            const std::string what = std::string(name) + " at " + describe(at);
            EXPECT_FALSE(rect.overlaps(p.medium)) << what;
            EXPECT_FALSE(rect.overlaps(p.top) || rect.overlaps(p.adaptive)) << what;
            EXPECT_GE(rect.min.x, 0.0f) << what;
            EXPECT_LE(rect.max.x, screen.x) << what;
            EXPECT_LE(rect.max.y, screen.y) << what;
        }
    }
}

TEST(ScreenPlaces, WhatShowsWhileDrivingLeavesTheDrivingControlsFree) {
    app::GameSession session(app::SessionOptions{DRIVE_ASSET_DIR, std::nullopt});
    engine::Runtime& rt = session.runtime();
    rt.store().writeInt("car1", 1);
    core::crossScene(rt).CurrentLevel = 1;
    session.start(core::kGamePlay);
    rt.frame();
    rt.frame(); // the first frame shows the tutorial and the mode button
    // Whatever may show while driving: any of the three mode buttons, and the double reward once offered.
    for (const char* name :
         {"steeringControllsButton", "tiltControlsButton", "buttonControlsButton", "doubleRewardBtn"})
        rt.findAllNamed(name).at(0)->setActive(true);
    for (const Screen& at : kScreens) {
        const engine::UiLayout layout = engine::UiLayout::forScreen(at.pixels, at.ratio);
        const Places p = placesOn(at);
        int buttons = 0;
        layout.visit(rt, [&](const engine::GameObject& o, const engine::UiRect& r, const ScreenRect& area) {
            if (!o.getComponent<engine::Button>() || &r != o.getComponent<engine::UiRect>()) return;
            ++buttons;
            for (const auto& [name, control] : p.controls)
                EXPECT_FALSE(area.overlaps(control)) << o.name() << " on " << name << " at " << describe(at);
        });
        EXPECT_EQ(buttons, 6) << "the three modes, pause, the tutorial's OK and the double reward";
    }
}

// Every button a keyboard shortcut looks for is a button that the menu or the
// gameplay scene builds: a name no scene has would make its key do nothing.
TEST(KeyShortcutNames, EachIsAButtonOfTheMenuOrTheGameplayScene) {
    std::set<std::string> buttons;
    for (const int scene : {core::kMenu, core::kGamePlay}) {
        app::GameSession session(app::SessionOptions{DRIVE_ASSET_DIR, std::nullopt});
        session.runtime().store().writeInt("car1", 1);
        core::crossScene(session.runtime()).CurrentLevel = 1;
        session.start(scene);
        const std::function<void(const engine::GameObject&)> collect = [&](const engine::GameObject& o) {
            if (o.getComponent<engine::Button>()) buttons.insert(o.name());
            for (const engine::GameObject* child : o.children()) collect(*child);
        };
        session.runtime().forEachRoot(collect);
    }
    for (const view::Shortcut shortcut : {view::Shortcut::Back, view::Shortcut::Main, view::Shortcut::Pause})
        for (const std::string_view name : view::shortcutNames(shortcut))
            EXPECT_TRUE(buttons.contains(std::string(name))) << name;
}

// The trees stand outside every level's driving area (its barriers, finish
// and path, corner to corner), with room to spare, and there are some.
TEST(Scenery, NeverEntersALevelsDrivingArea) {
    for (int n = 1; n <= core::kLevelCount; ++n) {
        const levels::LevelData level = levels::readLevelFile(
            std::filesystem::path(DRIVE_ASSET_DIR) / "levels" / fmt::format("level{:02}.json", n),
            content::largestOf(content::readVehicles(std::filesystem::path(DRIVE_ASSET_DIR) / "vehicles.json")));
        const view::LevelBounds area = view::drivingArea(level);
        const view::LevelBounds keepOut{area.min - Vec2(view::kClearance - 0.01f),
                                        area.max + Vec2(view::kClearance - 0.01f)};
        const std::vector<view::SceneryItem> items = view::sceneryFor(level);
        EXPECT_GE(items.size(), 10u) << "level " << n;
        for (const view::SceneryItem& item : items)
            EXPECT_FALSE(keepOut.contains(item.at)) << "level " << n << " at " << item.at.x << ", " << item.at.y;
        EXPECT_EQ(view::sceneryFor(level).front().at, items.front().at) << "the same places every time";
    }
}

} // namespace
