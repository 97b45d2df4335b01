// Every screen of both scenes on a phone held sideways (844 x 390 at a device
// pixel ratio of 3, 740 x 360 at 2, each also less a notch's 47 px at either
// side): each button at least 44 device pixels either way, each text at least
// 12 tall as drawn (after fitting its rect, with the game's font), everything
// on screen, and no two buttons of one screen on each other. The page puts the
// game's canvas inside the safe area, so on screen is clear of a notch and
// rounded corners. The ads' close and consent buttons and the driving pads
// keep the same sizes.
#include "GlTestContext.h"

#include "app/GameSession.h"
#include "core/CrossSceneState.h"
#include "core/Levels.h"
#include "core/PrefKeys.h"
#include "core/SceneIndex.h"
#include "engine/Ui.h"
#include "engine/UiLayout.h"
#include "render/Font.h"
#include "render/Painter2D.h"
#include "view/GameView.h"
#include "view/UiPainter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::ScreenRect;
using engine::UiRect;
using engine::Vec2;

constexpr float kThumbPx = 44.0f; // device pixels
constexpr float kTextPx = 12.0f;

struct Phone {
    const char* name;
    Vec2 page; // device (CSS) pixels, landscape
    float ratio;
    float notch; // safe-area inset at the left and at the right
    Vec2 canvas() const { return (page - Vec2(2.0f * notch, 0.0f)) * ratio; }
};

const std::vector<Phone> kPhones{{"844x390@3", {844, 390}, 3, 0},
                                 {"844x390@3 with a notch", {844, 390}, 3, 47},
                                 {"740x360@2", {740, 360}, 2, 0},
                                 {"740x360@2 with a notch", {740, 360}, 2, 47}};

class PhoneLayout : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gl_.ok()) GTEST_SKIP() << "no OpenGL context: " << gl_.failure();
        font_ = std::make_unique<render::Font>(DRIVE_TEST_FONT);
    }
    void start(int scene) {
        session_ = std::make_unique<app::GameSession>(app::SessionOptions{DRIVE_ASSET_DIR, std::nullopt});
        engine::Runtime& rt = session_->runtime();
        rt.store().writeInt("car1", 1);
        // The longest texts a player meets: every level done, slowly, and cash in six figures.
        rt.store().writeInt(core::keys::LevelCompleted, core::kLevelCount);
        for (int level = 1; level <= core::kLevelCount; ++level)
            rt.store().writeInt(core::keys::bestTime(level), 599999);
        rt.store().writeInt(core::keys::Cash, 999999);
        core::crossScene(rt).CurrentLevel = 1;
        session_->start(scene);
        rt.frame();
        rt.frame(); // the texts are written
        if (scene == core::kLoading) return;
        showAll(*rt.findAllNamed("Canvas").at(0));
    }
    static void showAll(GameObject& root) {
        root.setActive(true);
        for (GameObject* child : root.children()) showAll(*child);
    }
    render::test::GlTestContext gl_;
    std::unique_ptr<render::Font> font_;
    std::unique_ptr<app::GameSession> session_;
};

TEST_F(PhoneLayout, EveryScreenHasThumbSizedButtonsReadableTextsAndNoButtonOnAnother) {
    for (const int scene : {core::kLoading, core::kMenu, core::kGamePlay}) {
        start(scene);
        const engine::Runtime& rt = session_->runtime();
        for (const Phone& phone : kPhones) {
            const Vec2 canvas = phone.canvas();
            const engine::UiLayout layout = engine::UiLayout::forScreen(canvas, phone.ratio);
            ASSERT_TRUE(layout.compact()) << phone.name;
            std::map<const GameObject*, std::vector<std::pair<const GameObject*, ScreenRect>>> buttonsByScreen;
            int texts = 0;
            layout.visit(rt, [&](const GameObject& o, const UiRect& r, const ScreenRect& area) {
                const std::string what = o.name() + " on " + phone.name;
                const bool own = &r == o.getComponent<UiRect>();
                const auto* text = own ? o.getComponent<engine::Text>() : nullptr;
                const std::string& words = text ? text->text : layout.label(r);
                if (text || !words.empty()) {
                    EXPECT_GE(layout.fontPixels(r) / phone.ratio, kTextPx - 0.01f) << what;
                }
                if (!words.empty()) {
                    ++texts;
                    const render::Rect room = view::labelRect({area.min, area.max}, r.labelPlace);
                    const float drawn =
                        render::Painter2D::fittedHeight(*font_, words, room.max - room.min, layout.fontPixels(r));
                    EXPECT_GE(drawn / phone.ratio, kTextPx - 0.01f) << what << ": \"" << words << "\"";
                }
                if (!own || (!text && !o.getComponent<engine::Button>())) return;
                EXPECT_GE(area.min.x, -0.01f) << what;
                EXPECT_GE(area.min.y, -0.01f) << what;
                EXPECT_LE(area.max.x, canvas.x + 0.01f) << what;
                EXPECT_LE(area.max.y, canvas.y + 0.01f) << what;
                if (!o.getComponent<engine::Button>()) return;
                EXPECT_GE(area.size().x / phone.ratio, kThumbPx - 0.01f) << what;
                EXPECT_GE(area.size().y / phone.ratio, kThumbPx - 0.01f) << what;
                // The screen it shows on: the panel of the canvas it is in, or the canvas for one
                // loose on it (the driving screen); the ads' own objects make one of their own.
                const GameObject* panel = &o;
                while (panel->parent() && panel->parent()->name() != "Canvas") panel = panel->parent();
                if (panel == &o && o.parent()) panel = o.parent();
                buttonsByScreen[panel].push_back({&o, area});
            });
            EXPECT_GT(texts, 0) << scene;
            for (const auto& [screen, buttons] : buttonsByScreen)
                for (std::size_t i = 0; i < buttons.size(); ++i)
                    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                        const ScreenRect& a = buttons[i].second;
                        const ScreenRect& b = buttons[j].second;
                        // Buttons of which one shows at a time share one place (the sound's two, a flag's unlock over
                        // it).
                        const bool samePlace = a.min == b.min && a.max == b.max;
                        EXPECT_TRUE(samePlace || !a.overlaps(b))
                            << buttons[i].first->name() << " and " << buttons[j].first->name() << " on " << phone.name;
                    }
        }
    }
}

TEST_F(PhoneLayout, TheAdsButtonsAndTheDrivingPadsAreThumbSized) {
    for (const Phone& phone : kPhones) {
        const glm::ivec2 fb(phone.canvas());
        const view::AdsGeometry ads = view::GameView::adsGeometryFor(fb, phone.ratio);
        const view::DrivingGeometry pads = view::GameView::drivingGeometryFor(fb);
        const std::vector<std::pair<const char*, render::Rect>> buttons{{"the ad's close", ads.closeButton()},
                                                                        {"consent OK", ads.consentButton()},
                                                                        {"steer left", pads.steerLeft()},
                                                                        {"steer right", pads.steerRight()},
                                                                        {"gas", pads.gas()},
                                                                        {"brake", pads.brake()}};
        for (const auto& [name, r] : buttons) {
            const std::string what = std::string(name) + " on " + phone.name;
            EXPECT_GE((r.max.x - r.min.x) / phone.ratio, kThumbPx) << what;
            EXPECT_GE((r.max.y - r.min.y) / phone.ratio, kThumbPx) << what;
            EXPECT_GE(r.min.x, 0.0f) << what;
            EXPECT_GE(r.min.y, 0.0f) << what;
            EXPECT_LE(r.max.x, static_cast<float>(fb.x)) << what;
            EXPECT_LE(r.max.y, static_cast<float>(fb.y)) << what;
        }
        EXPECT_GE(pads.wheelRadius() * 2.0f / phone.ratio, kThumbPx) << phone.name;
    }
}

} // namespace
