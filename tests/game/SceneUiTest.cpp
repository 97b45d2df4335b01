// The scenes' UI tables on the built scenes: every button and text has a
// place, the places keep the rules of a landscape phone screen (clear of
// every place where a banner may show), modal panels take the presses they
// cover, the marks and progress lines show, and the colours read.
#include "app/GameSession.h"
#include "core/CrossSceneState.h"
#include "core/Payouts.h"
#include "core/SceneIndex.h"
#include "engine/Ui.h"
#include "engine/UiLayout.h"
#include "gameplay/DriveClock.h"
#include "gameplay/GameManager.h"
#include "menu/MainMenu.h"
#include "scenes/AppIds.h"
#include "scenes/ClockText.h"
#include "scenes/DriveHud.h"
#include "scenes/MenuLayout.h"
#include "scenes/ProgressDisplays.h"
#include "scenes/SceneUi.h"
#include "scenes/UiPalette.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleControls.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::ScreenRect;
using engine::UiLayout;
using engine::UiRect;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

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

std::string describe(Vec2 screen) { return std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)); }
std::string describe(const Screen& screen) { return describe(screen.pixels) + "@" + std::to_string(int(screen.ratio)); }

// Fixture that owns one whole game session. A test writes what it needs to the store, calls
// start() for a scene, runs frames() where behaviours must update, and then reads the objects
// through named() or a UiLayout of the screen size it wants to check.
class SceneUi : public ::testing::Test {
protected:
    // GoogleTest calls this before each test body, and tests that go through several scenes call
    // it again to begin each scene on a new session. The old session dies with the assignment, so
    // references from named() and pointers in a Drawn must be fetched again after such a call.
    void SetUp() override {
        session_ = std::make_unique<app::GameSession>(app::SessionOptions{DRIVE_ASSET_DIR, std::nullopt});
    }
    engine::Runtime& rt() { return session_->runtime(); }
    // Game play is entered here without passing through the menu, so a chosen vehicle and level 1
    // are put in place first. Both writes must come before the session starts the scene that reads
    // them.
    void start(int scene) {
        if (scene == core::kGamePlay) {
            rt().store().writeInt("car1", 1);
            core::crossScene(rt()).CurrentLevel = 1;
        }
        session_->start(scene);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt().frame();
    }
    // Zero matches and several matches both throw, so a renamed or doubled object fails the test
    // instead of letting it check the wrong one. Tests also rely on it to find objects that are
    // still switched off, such as a panel they are about to open.
    GameObject& named(const std::string& name) {
        const std::vector<GameObject*> found = rt().findAllNamed(name);
        if (found.size() != 1) throw std::logic_error("expected one object named " + name);
        return *found.front();
    }
    // Switches on every object under `root`, so that every place can be checked at once.
    void showAll(GameObject& root) {
        // Each object has an active flag of its own, so switching on the root alone would leave
        // children that were off still hidden. Hence the walk down to the leaves.
        root.setActive(true);
        for (GameObject* child : root.children()) showAll(*child);
    }
    // One rectangle as the layout places it on one screen. The pointers lead into the running
    // session and must not outlive it; `area` is in pixels of the layout's screen.
    struct Drawn {
        const GameObject* object;
        const UiRect* rect;
        ScreenRect area;
        bool own; // the object's own rect, not one of its plates
    };
    // Collects the rectangles in the order the layout visits them. The contrast test depends on
    // that order, taking earlier entries to lie under later ones.
    std::vector<Drawn> drawn(const UiLayout& layout) {
        std::vector<Drawn> all;
        layout.visit(rt(), [&](const GameObject& o, const UiRect& r, const ScreenRect& a) {
            // An object may carry several UiRects, as a panel with a card does. The one
            // getComponent returns counts as its own place, and comparing addresses tells the
            // others apart.
            all.push_back({&o, &r, a, &r == o.getComponent<UiRect>()});
        });
        return all;
    }
    static bool widget(const GameObject& o) {
        return o.getComponent<engine::Button>() || o.getComponent<engine::Text>();
    }
    // The ad manager's own objects (the banner's loading cover) belong to the banner.
    static bool ownedByTheAds(const GameObject& o) {
        // Persistence is asked of the topmost ancestor, so a child of a persistent object is
        // recognised too. An object without a parent is its own root.
        const GameObject* root = &o;
        while (root->parent()) root = root->parent();
        return root->persistent();
    }
    // Visits `root` itself first and then its descendants, parents before children. It does not
    // look at the active flags, so hidden panels are checked as well.
    static void forEachUnder(const GameObject& root, const std::function<void(const GameObject&)>& fn) {
        fn(root);
        for (const GameObject* child : root.children()) forEachUnder(*child, fn);
    }

    std::unique_ptr<app::GameSession> session_;
};

TEST_F(SceneUi, EveryButtonAndTextOfEachSceneHasAPlaceAndEveryButtonALabel) {
    for (const int scene : {core::kLoading, core::kMenu, core::kGamePlay}) {
        SetUp();
        start(scene); // building lays the scene out; a table entry naming no object would throw here
        int widgets = 0;
        rt().forEachRoot([&](const GameObject& root) {
            forEachUnder(root, [&](const GameObject& o) {
                if (!widget(o)) return;
                ++widgets;
                const UiRect* rect = o.getComponent<UiRect>();
                ASSERT_NE(rect, nullptr) << o.name() << " in scene " << scene;
                if (o.getComponent<engine::Button>() && !o.getComponent<engine::Text>()) {
                    // On its own rect, or on a plate of it (a button that labels only part of itself).
                    bool labelled = false;
                    for (const auto& c : o.components())
                        if (const auto* r = dynamic_cast<const UiRect*>(c.get()))
                            labelled = labelled || !r->label.empty();
                    EXPECT_TRUE(labelled) << o.name();
                }
            });
        });
        EXPECT_GT(widgets, 0) << scene;
        if (scene == core::kLoading) {
            const UiRect* cover = named("LoadingScreen").getComponent<UiRect>();
            ASSERT_NE(cover, nullptr);
            EXPECT_TRUE(cover->modal && cover->stretchX && cover->stretchY);
            EXPECT_EQ(cover->label, "Loading...");
        } else {
            for (const GameObject* panel : named("Canvas").children())
                EXPECT_NE(panel->getComponent<UiRect>(), nullptr) << panel->name();
        }
    }
}

TEST_F(SceneUi, ATableNamingAMissingOrAmbiguousObjectThrowsNamingIt) {
    start(core::kMenu);
    const auto roots = scenes::ui::sceneRoots(rt());
    try {
        scenes::ui::apply(roots, {{"PlayButtn", {scenes::ui::RectDef::full()}}});
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"PlayButtn\""), std::string::npos) << e.what();
    }
    rt().createObject("twin");
    rt().createObject("twin");
    EXPECT_THROW(scenes::ui::apply(scenes::ui::sceneRoots(rt()), {{"twin", {scenes::ui::RectDef::full()}}}),
                 std::logic_error);
    // The ad manager's objects are not the scene's.
    EXPECT_THROW(scenes::ui::apply(roots, {{"adLoadingScreen", {scenes::ui::RectDef::full()}}}), std::logic_error);
}

// With every object of the canvas on: each button and text lies on screen,
// buttons clear of the banner strip and tall enough for a thumb, and within a
// panel two of them either share one place (only one shows at a time) or do not overlap.
TEST_F(SceneUi, PlacesFitTheScreenAndDoNotCollideWithinAPanel) {
    for (const int scene : {core::kMenu, core::kGamePlay}) {
        SetUp();
        start(scene);
        GameObject& canvas = named("Canvas");
        showAll(canvas);
        for (const Screen& at : kScreens) {
            const Vec2 screen = at.pixels;
            const UiLayout layout = UiLayout::forScreen(screen, at.ratio);
            const float s = layout.scale();
            std::map<const GameObject*, std::vector<Drawn>> byPanel;
            for (const Drawn& d : drawn(layout)) {
                if (!d.own || !widget(*d.object)) continue;
                const std::string what = d.object->name() + " at " + describe(at);
                EXPECT_GE(d.area.min.x, 0.0f) << what;
                EXPECT_GE(d.area.min.y, 0.0f) << what;
                EXPECT_LE(d.area.max.x, screen.x + 0.01f) << what;
                EXPECT_LE(d.area.max.y, screen.y + 0.01f) << what;
                if (d.object->getComponent<engine::Button>()) {
                    EXPECT_GE(d.area.min.y, scenes::kBannerStrip * s - 0.01f) << what;
                    EXPECT_GE(d.area.size().y, 64.0f * s - 0.01f) << what;
                }
                const GameObject* panel = d.object;
                while (panel->parent() && panel->parent() != &canvas) panel = panel->parent();
                if (panel == d.object) panel = &canvas; // loose on the canvas
                byPanel[panel].push_back(d);
            }
            for (const auto& [panel, items] : byPanel)
                for (std::size_t i = 0; i < items.size(); ++i)
                    for (std::size_t j = i + 1; j < items.size(); ++j) {
                        const ScreenRect& a = items[i].area;
                        const ScreenRect& b = items[j].area;
                        const bool samePlace = a.min == b.min && a.max == b.max;
                        EXPECT_TRUE(samePlace || !a.overlaps(b))
                            << items[i].object->name() << " and " << items[j].object->name() << " in " << panel->name()
                            << " at " << describe(at);
                    }
        }
    }
}

// A banner may be up in any panel: the medium rectangle stays after the level
// list or the exit question, the adaptive one after Home. So with every object
// of a scene on at once, no button may lie where either may show.
TEST_F(SceneUi, NoButtonOfAnySceneLiesWhereABannerMayShow) {
    for (const int scene : {core::kMenu, core::kGamePlay}) {
        SetUp();
        start(scene);
        showAll(named("Canvas"));
        for (const Screen& at : kScreens) {
            const Vec2 screen = at.pixels;
            const UiLayout layout = UiLayout::forScreen(screen, at.ratio);
            const float s = layout.scale();
            const ScreenRect medium = layout.rectOf(named("largeBannerBg"));
            EXPECT_EQ(medium.size(), scenes::kMediumBanner * s) << describe(at);
            EXPECT_EQ(medium.min.x, 0.0f) << "bottom left";
            EXPECT_EQ(medium.max.y, screen.y) << "bottom left";
            // The top banner's backdrop, flush with the corner the banner takes.
            EXPECT_EQ(layout.rectOf(named("topBannerBg")).min, Vec2(0.0f)) << describe(at);
            const ScreenRect strip{{0, 0}, {screen.x, scenes::kBannerStrip * s}};
            int buttons = 0;
            for (const Drawn& d : drawn(layout)) {
                if (!d.own || !d.object->getComponent<engine::Button>() || ownedByTheAds(*d.object)) continue;
                ++buttons;
                EXPECT_FALSE(d.area.overlaps(medium)) << d.object->name() << " at " << describe(at);
                EXPECT_FALSE(d.area.overlaps(strip)) << d.object->name() << " at " << describe(at);
            }
            EXPECT_GT(buttons, 20) << scene;
        }
    }
}

TEST_F(SceneUi, APanelOverTheMenuTakesThePressesItCovers) {
    start(core::kMenu);
    frames(1);
    const UiLayout layout({2400, 1080});
    // Both points are worked out while the settings panel is still closed; they stay valid
    // afterwards because opening a panel moves nothing.
    const Vec2 play = layout.rectOf(named("PlayButton")).min + Vec2(12.0f); // a corner the settings' Back leaves free
    const Vec2 back = layout.rectOf(named("SettingBackButton")).centre();
    // "nothing" stands both for an empty spot and for a press that a modal rectangle swallows. The
    // first expectation, that the play button answers at its point, is what makes the later
    // "nothing" mean covered.
    auto pressed = [&](Vec2 at) {
        const engine::Button* b = layout.buttonAt(rt(), at);
        return b ? b->gameObject().name() : std::string("nothing");
    };
    EXPECT_EQ(pressed(play), "PlayButton");

    // The play button stays active underneath. The same layout object sees the change because
    // buttonAt goes through the runtime again at each call.
    named("SettingPanel").setActive(true); // it lies over the main panel
    EXPECT_EQ(pressed(play), "nothing");
    EXPECT_EQ(pressed(back), "SettingBackButton");

    named("adLoadingScreen").setActive(true); // the ad cover comes over any scene
    EXPECT_EQ(pressed(back), "nothing");
}

TEST_F(SceneUi, LevelButtonsStandTenToARowNumberedInReadingOrder) {
    start(core::kMenu);
    const UiLayout layout({1280, 720});
    // Object names count from 0 and labels from 1: LevelButton[0] reads "1" and LevelButton[29]
    // reads "30".
    for (int i = 0; i < 30; ++i) {
        const GameObject& b = named("LevelButton[" + std::to_string(i) + "]");
        EXPECT_EQ(b.getComponent<UiRect>()->label, std::to_string(i + 1));
        const ScreenRect r = layout.rectOf(b);
        // The first button of a row (0, 10, 20) has no left neighbour. Button 11 is compared with
        // 10 beside it and with 1 above it, while button 10 is compared with 0 only.
        if (i % 10) {
            const ScreenRect left = layout.rectOf(named("LevelButton[" + std::to_string(i - 1) + "]"));
            EXPECT_FLOAT_EQ(r.min.y, left.min.y) << i;
            EXPECT_GT(r.min.x, left.max.x) << i;
        }
        if (i >= 10) {
            EXPECT_GT(r.min.y, layout.rectOf(named("LevelButton[" + std::to_string(i - 10) + "]")).max.y) << i;
        }
    }
}

// Text is read against what is drawn under its centre: the last opaque fill
// there with any translucent ones over it; text over the 3D view alone is not judged.
TEST_F(SceneUi, TextContrastsWithWhatLiesUnderIt) {
    for (const int scene : {core::kMenu, core::kGamePlay}) {
        SetUp();
        start(scene);
        showAll(named("Canvas"));
        // The layout may be a temporary because the entries hold copied areas and pointers to the
        // session's objects, nothing of the layout itself.
        const std::vector<Drawn> all = drawn(UiLayout({1280, 720}));
        int judged = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Drawn& d = all[i];
            const auto* text = d.own ? d.object->getComponent<engine::Text>() : nullptr;
            // A plate can carry a label of its own, so it is judged like any other text;
            // rectangles with neither label nor text have nothing to read.
            if (d.rect->label.empty() && !text) continue;
            const Vec2 at = d.area.centre();
            Vec4 under{0.0f};
            bool known = false;
            // Stops at the item itself, since its own fill lies under its text while later entries
            // are drawn above it.
            for (std::size_t j = 0; j <= i; ++j) {
                const Vec4 fill = all[j].rect->fill;
                if (fill.a <= 0.0f || !all[j].area.contains(at)) continue;
                // An alpha of 0.9 or more replaces whatever was below. A weaker fill is blended in
                // by its alpha: black at 0.25 over a grey of 0.8 leaves 0.6. Before the first
                // opaque fill there is no known colour to blend with, so a weak one is passed
                // over.
                if (fill.a >= 0.9f)
                    under = fill, known = true;
                else if (known)
                    under = glm::mix(under, fill, fill.a);
            }
            if (!known) continue;
            ++judged;
            EXPECT_GE(scenes::palette::contrast(d.rect->textColour, under), 4.5f)
                << d.object->name() << " \"" << d.rect->label << "\"";
        }
        // Texts without a known background are skipped, so this makes sure that enough of them
        // were really measured.
        EXPECT_GT(judged, 20) << scene;
    }
}

TEST_F(SceneUi, EachFullScreenPanelHasACardColourOfItsOwn) {
    for (const int scene : {core::kMenu, core::kGamePlay}) {
        SetUp();
        start(scene);
        std::vector<std::pair<std::string, Vec4>> cards;
        for (const GameObject* panel : named("Canvas").children()) {
            // All rectangles of the panel are gathered in component order: the first is the cover
            // over the screen, the second the card drawn on it.
            std::vector<const UiRect*> rects;
            for (const auto& c : panel->components())
                if (const auto* r = dynamic_cast<const UiRect*>(c.get())) rects.push_back(r);
            if (rects.empty() || !rects.front()->modal) continue;
            // With no card to set it apart, the panel's own fill has to hide what lies behind it.
            if (rects.size() < 2) {
                EXPECT_GE(rects.front()->fill.a, 0.9f)
                    << panel->name() << ": a full-screen panel without a card covers";
                continue;
            }
            cards.emplace_back(panel->name(), rects[1]->fill);
        }
        EXPECT_GE(cards.size(), 6u) << scene;
        // Compares every two cards by their distance in red, green and blue, leaving alpha out. A
        // difference of 0.07 in each channel gives about 0.121 and passes; 0.06 gives about 0.104
        // and fails.
        for (std::size_t i = 0; i < cards.size(); ++i)
            for (std::size_t j = i + 1; j < cards.size(); ++j)
                EXPECT_GT(glm::distance(Vec3(cards[i].second), Vec3(cards[j].second)), 0.12f)
                    << cards[i].first << " and " << cards[j].first;
    }
}

// A full-screen panel's card stands in the middle across, on every screen.
TEST_F(SceneUi, EachFullScreenPanelsCardIsCentredAcross) {
    for (const int scene : {core::kMenu, core::kGamePlay}) {
        SetUp();
        start(scene);
        showAll(named("Canvas"));
        for (const Screen& at : kScreens) {
            const UiLayout layout = UiLayout::forScreen(at.pixels, at.ratio);
            int cards = 0;
            for (const Drawn& d : drawn(layout)) {
                const GameObject* panel = d.object;
                if (!panel->parent() || panel->parent()->name() != "Canvas" || d.own) continue;
                std::vector<const UiRect*> rects;
                for (const auto& c : panel->components())
                    if (const auto* r = dynamic_cast<const UiRect*>(c.get())) rects.push_back(r);
                if (rects.size() < 2 || !rects.front()->modal || d.rect != rects[1]) continue;
                ++cards;
                EXPECT_NEAR(d.area.centre().x, at.pixels.x * 0.5f, 0.5f) << panel->name() << " at " << describe(at);
            }
            EXPECT_GE(cards, 6) << scene << " at " << describe(at);
        }
    }
}

// What the screens say: the vehicles by name, what each rewarded button pays,
// the counters' targets with their prizes, a flag's name clear of "Unlock".
TEST_F(SceneUi, LabelsSayWhatTheirButtonsDo) {
    start(core::kMenu);
    const std::vector<std::string> names{"Hatchback", "Sedan", "Pickup", "Van", "Truck"};
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(named("settings" + std::to_string(k)).getComponent<engine::Text>()->text, names[k - 1]);
    auto label = [&](const std::string& name) { return named(name).getComponent<UiRect>()->label; };
    // The amounts come from the payout table, so a changed payout changes its label.
    namespace payouts = core::payouts;
    const std::string plain = "+" + std::to_string(payouts::kMenuPlain);
    for (const char* paid : {"rewardedVideoButton", "rewardedbtn1", "rewardedbtn2", "rewardedbtn3", "rewardedbtn4"})
        EXPECT_NE(label(paid).find(plain), std::string::npos) << paid << ": " << label(paid);
    for (int n = 1; n <= 5; ++n) {
        const auto row = static_cast<std::size_t>(n - 1);
        const std::string text = label("RewardBtn" + std::to_string(n));
        EXPECT_NE(text.find("+" + std::to_string(payouts::kMenuCounters[row]) + " cash"), std::string::npos) << text;
        EXPECT_NE(text.find(std::to_string(scenes::menu_layout::kCounterTargets[row]) + " ads"), std::string::npos)
            << text;
    }
    EXPECT_EQ(label("flagChoice1"), "Red");
    EXPECT_EQ(named("flagChoice1").getComponent<UiRect>()->labelPlace, UiRect::LabelPlace::Top);
    // The unlock button says it starts an ad, on a plate in the tile's bottom half.
    std::vector<const UiRect*> unlock;
    for (const auto& c : named("rewardedFalgBtns[1]").components())
        if (const auto* r = dynamic_cast<const UiRect*>(c.get())) unlock.push_back(r);
    ASSERT_EQ(unlock.size(), 2u);
    EXPECT_EQ(unlock[0]->fill.a, 0.0f) << "the flag's name and colour show through the top half";
    EXPECT_EQ(unlock[1]->label, "Watch an ad\nto unlock");
    EXPECT_EQ(unlock[1]->anchor.y, 1.0f);
    EXPECT_LE(unlock[1]->size.y, unlock[0]->size.y * 0.5f);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(label("promoGame" + std::to_string(n) + "Button"), scenes::app_ids::kPromos[n - 1].title);
    EXPECT_EQ(named("AdLoadedStatus").getComponent<UiRect>()->fill.a, 0.0f) << "a bare dot a player cannot read";

    SetUp();
    start(core::kGamePlay);
    EXPECT_NE(label("rewardCoinsBtn").find("+" + std::to_string(payouts::kGamePlayCoins)), std::string::npos);
    EXPECT_EQ(label("rewardTimeBtn").find("time"), std::string::npos) << "the game has no clock";
    EXPECT_NE(label("doubleRewardBtn").find("+" + std::to_string(payouts::kGamePlayDouble)), std::string::npos);
    EXPECT_NE(label("rewardDoubleOfferBtn").find("+" + std::to_string(payouts::kGamePlayDouble)), std::string::npos);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(label("promoGame" + std::to_string(n) + "Btn"), scenes::app_ids::kPromos[n - 1].title);
}

// Nothing sells a vehicle and there is no parking mode yet: neither is
// offered as a button, and the locked vehicle's sign and note say how it unlocks.
TEST_F(SceneUi, NothingThatDoesNothingLooksPressable) {
    start(core::kMenu);
    for (const char* sign : {"buyBtn", "ParkingLotModeButton"}) {
        EXPECT_EQ(named(sign).getComponent<engine::Button>(), nullptr) << sign;
        ASSERT_NE(named(sign).getComponent<UiRect>(), nullptr) << sign;
        EXPECT_FALSE(named(sign).getComponent<UiRect>()->label.empty()) << sign;
    }
    EXPECT_EQ(named("buyBtn").getComponent<UiRect>()->label, "Locked");
    EXPECT_EQ(named("CostofcarImage1").getComponent<engine::Text>()->text, "Reach level 6 to unlock");
}

TEST_F(SceneUi, TheMenuShowsCashAndProgressAndMarksTheLevels) {
    rt().store().writeInt("Cash", 1800);
    rt().store().writeInt("LevelCompleted", 5);
    rt().store().writeInt("BestTime3", 7000);   // gold: under level 3's par
    rt().store().writeInt("BestTime7", 600000); // ten minutes: no medal
    start(core::kMenu);
    frames(2);
    EXPECT_EQ(named("cashAndProgress").getComponent<engine::Text>()->text, "Cash: 1800   Levels done: 5 / 30");
    EXPECT_EQ(named("medalsTotal").getComponent<engine::Text>()->text, "Medals: 3 / 90") << "a gold is 3";
    named("LevelsSelection").setActive(true);
    frames(1);
    EXPECT_EQ(named("levelsProgress").getComponent<engine::Text>()->text, "Cash: 1800   Levels done: 5 / 30");
    for (int i = 0; i < 30; ++i) {
        const UiRect& r = *named("LevelButton[" + std::to_string(i) + "]").getComponent<UiRect>();
        const UiRect::Mark expected = i < 5 ? UiRect::Mark::Tick : i == 5 ? UiRect::Mark::None : UiRect::Mark::Lock;
        EXPECT_EQ(r.mark, expected) << "level " << i + 1;
        EXPECT_EQ(r.fill == scenes::palette::kButtonAccent, i == 5) << "only the next level stands out: " << i + 1;
        std::vector<const UiRect*> rects;
        for (const auto& c : named("LevelButton[" + std::to_string(i) + "]").components())
            if (const auto* rect = dynamic_cast<const UiRect*>(c.get())) rects.push_back(rect);
        ASSERT_EQ(rects.size(), 3u);
        EXPECT_EQ(rects[1]->label, i == 2   ? "0:07.0"
                                   : i == 6 ? "10:00.0"
                                            : "")
            << "the best time under level " << i + 1;
        EXPECT_EQ(rects[2]->fill, i == 2 ? scenes::palette::kGold : Vec4{0.0f}) << "level " << i + 1 << "'s medal";
    }
    EXPECT_EQ(rt().store().readInt("Cash"), 1800) << "display only";
}

TEST_F(SceneUi, TheLevelsTitleShowsForItsFirstTwoSeconds) {
    rt().store().writeInt("startpanel", 1);
    start(core::kGamePlay); // level 1
    frames(2);
    GameObject& title = named("levelTitle");
    ASSERT_TRUE(title.activeSelf());
    EXPECT_FALSE(title.getComponent<engine::Text>()->text.empty());
    // The title must still show after 62 frames in all and be gone after 132, so the moment it
    // goes off is bounded from both sides without being tied to one exact frame.
    frames(60);
    EXPECT_TRUE(title.activeSelf());
    frames(70);
    EXPECT_FALSE(title.activeSelf());
}

TEST_F(SceneUi, TheHudShowsTheTimeAndTheSpeedOnlyWhileDriving) {
    rt().store().writeInt("startpanel", 1);
    start(core::kGamePlay);
    frames(1);
    auto shown = [&](const char* name) { return named(name).getComponent<engine::Text>()->text; };
    auto& car = *rt().findObjectOfType<vehicle::VehicleController>();
    rt().findObjectOfType<vehicle::VehicleControls>()->throttle = 1.0f;
    frames(120);
    ASSERT_TRUE(named("hudTime").activeSelf());
    ASSERT_TRUE(named("hudSpeed").activeSelf());
    const gameplay::DriveClock& clock = *rt().findObjectOfType<gameplay::DriveClock>();
    EXPECT_GT(clock.seconds(), 1.9f);
    EXPECT_EQ(shown("hudTime"), scenes::clockText(clock.milliseconds()));
    EXPECT_GT(scenes::DriveHud::kilometresPerHour(car.speed()), 10);
    EXPECT_EQ(shown("hudSpeed"), std::to_string(scenes::DriveHud::kilometresPerHour(car.speed())));

    rt().findObjectOfType<gameplay::GameManager>()->Pause();
    frames(1);
    EXPECT_FALSE(named("hudTime").activeSelf()) << "not over the pause panel";
    EXPECT_FALSE(named("hudSpeed").activeSelf());
    rt().findObjectOfType<gameplay::GameManager>()->Resume();
    frames(1);
    EXPECT_TRUE(named("hudTime").activeSelf());
}

TEST(DriveHud, SpeedIsWholeKilometresPerHourEitherWay) {
    EXPECT_EQ(scenes::DriveHud::kilometresPerHour(0.0f), 0);
    EXPECT_EQ(scenes::DriveHud::kilometresPerHour(10.0f), 36);
    EXPECT_EQ(scenes::DriveHud::kilometresPerHour(-2.5f), 9) << "backwards reads as a speed too";
    EXPECT_EQ(scenes::clockText(0), "0:00.0");
    EXPECT_EQ(scenes::clockText(59999), "0:59.9");
    EXPECT_EQ(scenes::clockText(600000), "10:00.0");
}

TEST(LevelSummary, SaysTheLevelTheTimeAndWhatWasEarned) {
    struct Case {
        int level;
        float seconds;
        std::int32_t cash;
        bool opened;
        const char* vehicle;
        const char* expected;
    };
    const std::vector<Case> cases{
        {3, 42.75f, 0, true, "", "Level 3 - 0:42.7\nEarned: level 4 open"},
        {5, 75.0f, 500, true, "Sedan", "Level 5 - 1:15.0\nEarned: +500 cash, level 6 open, new vehicle: Sedan"},
        {30, 61.0f, 0, true, "", "Level 30 - 1:01.0\nNothing new this time"}, // no level 31 to open
        {2, -1.0f, 0, false, "", "Level 2 - 0:00.0\nNothing new this time"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scenes::LevelSummary::summary(c.level, c.seconds, c.cash, c.opened, c.vehicle), c.expected);
}

TEST(LevelSummary, SaysHowTheTimeStandsAgainstTheBest) {
    EXPECT_EQ(scenes::LevelSummary::bestLine(12345, std::nullopt), "New best!");
    EXPECT_EQ(scenes::LevelSummary::bestLine(12345, 0), "New best!") << "a stored 0 is no time";
    EXPECT_EQ(scenes::LevelSummary::bestLine(12345, 13600), "New best! 1.25 s faster");
    EXPECT_EQ(scenes::LevelSummary::bestLine(12345, 12345), "Best: 0:12.3") << "a tie is no new best";
    EXPECT_EQ(scenes::LevelSummary::bestLine(70000, 65432), "Best: 1:05.4");
}

} // namespace
