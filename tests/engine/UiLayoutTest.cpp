// Where UiRects land on screens of two shapes, how they compose through the
// hierarchy, what is drawn, and which button a press reaches.
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "engine/UiLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::ScreenRect;
using engine::UiLayout;
using engine::UiRect;
using engine::Vec2;

constexpr Vec2 kSame{1280.0f, 720.0f};   // the reference itself
constexpr Vec2 kPhone{2400.0f, 1080.0f}; // wider than 16:9: scale 1.5, 800 px to spare across

void expectRect(const ScreenRect& r, Vec2 min, Vec2 max, const std::string& what) {
    EXPECT_FLOAT_EQ(r.min.x, min.x) << what;
    EXPECT_FLOAT_EQ(r.min.y, min.y) << what;
    EXPECT_FLOAT_EQ(r.max.x, max.x) << what;
    EXPECT_FLOAT_EQ(r.max.y, max.y) << what;
}

UiRect rect(Vec2 anchor, Vec2 pivot, Vec2 offset, Vec2 size) {
    UiRect r;
    r.anchor = anchor;
    r.pivot = pivot;
    r.offset = offset;
    r.size = size;
    return r;
}

TEST(UiLayout, ScaleFitsTheReferenceEitherWay) {
    EXPECT_FLOAT_EQ(UiLayout(kSame).scale(), 1.0f);
    EXPECT_FLOAT_EQ(UiLayout(kPhone).scale(), 1.5f);            // height decides on a wide screen
    EXPECT_FLOAT_EQ(UiLayout({1024.0f, 768.0f}).scale(), 0.8f); // width decides on a tall one
}

TEST(UiLayout, AnchorsPivotsStretchAndMarginsOnTwoScreens) {
    struct Case {
        const char* what;
        UiRect rect;
        Vec2 sameMin, sameMax, phoneMin, phoneMax;
    };
    UiRect full;
    full.stretchX = full.stretchY = true;
    full.margin = {16.0f, 16.0f};
    UiRect topBar = rect({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 64.0f});
    topBar.stretchX = true;
    topBar.margin = {10.0f, 99.0f}; // the margin of an axis without stretch is not used
    UiRect ignored = rect({1.0f, 1.0f}, {1.0f, 1.0f}, {50.0f, 0.0f}, {500.0f, 40.0f});
    ignored.stretchX = true; // anchor, pivot and offset of a stretched axis are not used
    const Case cases[] = {
        {"centred default", UiRect{}, {540, 328}, {740, 392}, {1050, 492}, {1350, 588}},
        {"top left", rect({0, 0}, {0, 0}, {24, 80}, {160, 72}), {24, 80}, {184, 152}, {36, 120}, {276, 228}},
        {"bottom right",
         rect({1, 1}, {1, 1}, {-24, -24}, {260, 96}),
         {996, 600},
         {1256, 696},
         {1974, 900},
         {2364, 1044}},
        {"pivot other than anchor",
         rect({0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}),
         {640, 310},
         {740, 360},
         {1200, 465},
         {1350, 540}},
        {"stretched both ways", full, {16, 16}, {1264, 704}, {24, 24}, {2376, 1056}},
        {"stretched across the top", topBar, {10, 0}, {1270, 64}, {15, 0}, {2385, 96}},
        {"stretch overrides anchor", ignored, {0, 680}, {1280, 720}, {0, 1020}, {2400, 1080}},
    };
    for (const Case& c : cases) {
        const ScreenRect sameParent{{0, 0}, kSame};
        const ScreenRect phoneParent{{0, 0}, kPhone};
        expectRect(UiLayout(kSame).place(c.rect, sameParent), c.sameMin, c.sameMax,
                   std::string(c.what) + " at 1280x720");
        expectRect(UiLayout(kPhone).place(c.rect, phoneParent), c.phoneMin, c.phoneMax,
                   std::string(c.what) + " at 2400x1080");
    }
}

TEST(ScreenRect, ContainsItsMinButNotItsMax) {
    const ScreenRect r{{10, 20}, {30, 40}};
    EXPECT_TRUE(r.contains({10, 20}));
    EXPECT_TRUE(r.contains({29.9f, 39.9f}));
    EXPECT_FALSE(r.contains({30, 25}));
    EXPECT_FALSE(r.contains({15, 40}));
    EXPECT_TRUE(r.overlaps({{29, 39}, {50, 50}}));
    EXPECT_FALSE(r.overlaps({{30, 20}, {50, 40}})); // side by side
    EXPECT_EQ(r.centre(), Vec2(20, 30));
}

// A phone held sideways lays out compact, judged by its height in device
// pixels: the desktop window, a high-density desktop and tablets do not.
TEST(UiLayout, OnlyAShortScreenLaysOutCompact) {
    struct Case {
        Vec2 pixels;
        float ratio;
        bool compact;
    };
    for (const Case& c : {Case{{1280, 720}, 1, false}, Case{{2560, 1440}, 2, false}, Case{{1688, 780}, 1, false},
                          Case{{2048, 1536}, 2, false}, Case{{2266, 1488}, 2, false}, Case{{2532, 1170}, 3, true},
                          Case{{2250, 1170}, 3, true}, Case{{1480, 720}, 2, true}, Case{{1280, 500}, 1, true},
                          Case{{1280, 720}, 0, false}}) {
        const std::string what = std::to_string(int(c.pixels.x)) + "x" + std::to_string(int(c.pixels.y)) + "@" +
                                 std::to_string(int(c.ratio));
        EXPECT_EQ(UiLayout::compactFor(c.pixels, c.ratio), c.compact) << what;
        EXPECT_EQ(UiLayout::forScreen(c.pixels, c.ratio).compact(), c.compact) << what;
    }
}

// A compact layout takes a rect's compact placement, label size and label
// where it has them, and the rect's own where it has none.
TEST(UiLayout, ACompactLayoutTakesTheCompactPlacementWhereThereIsOne) {
    UiRect r = rect({0, 0}, {0, 0}, {10, 20}, {100, 50});
    r.fontSize = 20;
    r.label = "Bus Drive";
    const ScreenRect screen{{0, 0}, kSame};
    const UiLayout wide(kSame), compact(kSame, true);
    for (const UiLayout* layout : {&wide, &compact}) {
        expectRect(layout->place(r, screen), {10, 20}, {110, 70}, "no compact placement");
        EXPECT_FLOAT_EQ(layout->fontPixels(r), 20.0f);
        EXPECT_EQ(layout->label(r), "Bus Drive");
    }
    r.compact = UiRect::Placement{{1, 1}, {1, 1}, {-10, -20}, {120, 88}, false, false, {0, 0}, 24};
    r.compactLabel = "Bus\nDrive";
    expectRect(wide.place(r, screen), {10, 20}, {110, 70}, "wide");
    expectRect(compact.place(r, screen), {1150, 612}, {1270, 700}, "compact");
    EXPECT_FLOAT_EQ(wide.fontPixels(r), 20.0f);
    EXPECT_FLOAT_EQ(compact.fontPixels(r), 24.0f);
    EXPECT_EQ(wide.label(r), "Bus Drive");
    EXPECT_EQ(compact.label(r), "Bus\nDrive");
}

// A bare runtime whose objects the tests make by hand.
class UiScene : public ::testing::Test {
protected:
    engine::Runtime rt{{{0, "Test", [](engine::Runtime&) {}}}};

    GameObject& make(std::string name, const UiRect& r, GameObject* parent = nullptr) {
        GameObject& o = rt.createObject(std::move(name), parent);
        o.addComponent<UiRect>(r);
        return o;
    }
    engine::Button& button(std::string name, const UiRect& r, GameObject* parent = nullptr) {
        return make(std::move(name), r, parent).addComponent<engine::Button>();
    }
    std::vector<std::string> drawn(const UiLayout& layout) const {
        std::vector<std::string> names;
        layout.visit(rt, [&](const GameObject& o, const UiRect& r, const ScreenRect&) {
            names.push_back(o.name() + (r.label.empty() ? "" : ":" + r.label));
        });
        return names;
    }
    const char* pressed(const UiLayout& layout, Vec2 at) const {
        const engine::Button* b = layout.buttonAt(rt, at);
        return b ? b->gameObject().name().c_str() : "nothing";
    }
};

TEST_F(UiScene, ChildrenComposeOnTheirParentsAndPlainObjectsPassTheRectThrough) {
    // A card at the top right, a plain holder in it, a button at the card's bottom left.
    GameObject& card = make("card", rect({1, 0}, {1, 0}, {-20, 80}, {400, 300}));
    GameObject& holder = rt.createObject("holder", &card);
    GameObject& inner = make("inner", rect({0, 1}, {0, 1}, {10, -10}, {100, 50}), &holder);
    UiRect plate = rect({0.5f, 0.0f}, {0.5f, 0.0f}, {0, 5}, {80, 20});
    inner.addComponent<UiRect>(plate); // a plate: placed in inner's own rect

    for (const Vec2 screen : {kSame, kPhone}) {
        const UiLayout layout(screen);
        const float s = layout.scale();
        const Vec2 cardMin{screen.x - 20 * s - 400 * s, 80 * s};
        expectRect(layout.rectOf(card), cardMin, cardMin + Vec2(400, 300) * s, "card");
        expectRect(layout.rectOf(holder), cardMin, cardMin + Vec2(400, 300) * s, "holder");
        const Vec2 innerMin = cardMin + Vec2(10, 300 - 10 - 50) * s;
        expectRect(layout.rectOf(inner), innerMin, innerMin + Vec2(100, 50) * s, "inner");

        std::vector<ScreenRect> innerRects;
        layout.visit(rt, [&](const GameObject& o, const UiRect&, const ScreenRect& r) {
            if (&o == &inner) innerRects.push_back(r);
        });
        ASSERT_EQ(innerRects.size(), 2u);
        const Vec2 plateMin = innerMin + Vec2(10, 5) * s;
        expectRect(innerRects[1], plateMin, plateMin + Vec2(80, 20) * s, "plate");
    }
}

TEST_F(UiScene, DrawsActiveObjectsParentsFirstAndKeptObjectsLast) {
    UiRect labelled;
    labelled.label = "plate";
    GameObject& overlay = make("overlay", UiRect{}); // made first, kept across scenes: drawn over the scene
    GameObject& panel = make("panel", UiRect{});
    panel.addComponent<UiRect>(labelled);
    make("a", UiRect{}, &panel);
    GameObject& hiddenBranch = make("hidden", UiRect{}, &panel);
    make("under hidden", UiRect{}, &hiddenBranch);
    GameObject& plain = rt.createObject("plain", &panel); // no UiRect: not drawn, its children are
    make("b", UiRect{}, &plain);
    make("second root", UiRect{});
    rt.keepAcrossScenes(overlay);
    hiddenBranch.setActive(false);

    const UiLayout layout(kSame);
    EXPECT_EQ(drawn(layout), (std::vector<std::string>{"panel", "panel:plate", "a", "b", "second root", "overlay"}));

    hiddenBranch.setActive(true);
    panel.setActive(false);
    EXPECT_EQ(drawn(layout), (std::vector<std::string>{"second root", "overlay"}));

    panel.setActive(true);
    rt.destroy(panel); // marked for destruction: no longer drawn
    EXPECT_EQ(drawn(layout), (std::vector<std::string>{"second root", "overlay"}));
}

TEST_F(UiScene, TheTopmostButtonTakesThePressAndHiddenOnesNone) {
    const UiRect wide = rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
    const UiRect narrow = rect({0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {100, 100});
    button("under", wide);
    engine::Button& over = button("over", narrow);
    const UiLayout layout(kSame);

    EXPECT_STREQ(pressed(layout, {740, 360}), "over");  // both contain it: the later wins
    EXPECT_STREQ(pressed(layout, {500, 360}), "under"); // only the first
    EXPECT_STREQ(pressed(layout, {100, 100}), "nothing");

    over.interactable = false; // still what the press reaches; its press() does nothing
    EXPECT_STREQ(pressed(layout, {740, 360}), "over");
    over.gameObject().setActive(false);
    EXPECT_STREQ(pressed(layout, {740, 360}), "under");

    // A plate is drawn but not pressed through: the button's own rect decides.
    over.gameObject().setActive(true);
    GameObject& plated = rt.createObject("plated");
    plated.addComponent<UiRect>(rect({0, 0}, {0, 0}, {0, 0}, {50, 50}));
    plated.addComponent<UiRect>(rect({0, 0}, {0, 0}, {100, 0}, {50, 50}));
    plated.addComponent<engine::Button>();
    EXPECT_STREQ(pressed(layout, {25, 25}), "plated");
    EXPECT_STREQ(pressed(layout, {125, 25}), "nothing");
}

TEST_F(UiScene, AModalPanelTakesEveryPressThatMissesItsOwnButtons) {
    button("behind", rect({0, 0}, {0, 0}, {0, 0}, {200, 100}));
    UiRect dimmer;
    dimmer.stretchX = dimmer.stretchY = true;
    dimmer.modal = true;
    GameObject& panel = make("panel", dimmer);
    button("ok", rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}), &panel);
    button("drawn later", rect({1, 1}, {1, 1}, {0, 0}, {200, 100})); // over the panel: still reached
    const UiLayout layout(kSame);

    EXPECT_STREQ(pressed(layout, {640, 360}), "ok");
    EXPECT_STREQ(pressed(layout, {50, 50}), "nothing"); // "behind" lies under the panel
    EXPECT_STREQ(pressed(layout, {1200, 700}), "drawn later");

    panel.setActive(false);
    EXPECT_STREQ(pressed(layout, {50, 50}), "behind");

    // A modal rect that does not cover the point stops nothing there.
    panel.setActive(true);
    panel.getComponent<UiRect>()->stretchY = false;
    panel.getComponent<UiRect>()->size.y = 100; // a band across the middle
    EXPECT_STREQ(pressed(layout, {50, 50}), "behind");
    EXPECT_STREQ(pressed(layout, {50, 360}), "nothing");
}

} // namespace
