#include "view/GameView.h"

#include "view/Daylight.h"

namespace view {

GameView::GameView(const content::GameContent& content, const core::WorldViewModel& drawn, adnet::AdScreen& ads,
                   const std::filesystem::path& fontFile, render::ShaderDialect dialect)
    : drawn_(drawn),
      scene_(dialect),
      painter_(dialect),
      font_(fontFile),
      world_(content, drawn),
      driving_(drawn),
      ads_(ads) {}

AdsGeometry GameView::adsGeometryFor(glm::ivec2 framebuffer, float pixelRatio) {
    const engine::UiLayout layout = layoutFor(framebuffer, pixelRatio);
    return {glm::vec2(framebuffer), layout.scale(), layout.compact()};
}

DrivingGeometry GameView::drivingGeometryFor(glm::ivec2 framebuffer) {
    return {glm::vec2(framebuffer), layoutFor(framebuffer).scale()};
}

void GameView::draw(const engine::Runtime& rt, glm::ivec2 framebuffer, float pixelRatio, double seconds, float dt,
                    const UiLook& look) {
    // On a software renderer filling pixels is nearly all of a frame. The 2D
    // layer is laid out first: a full-screen cover in it is folded into what
    // lies under it (an opaque one hides the world, which is then not drawn;
    // a translucent backdrop veils the world's own colours), so no pass goes
    // over every pixel for it.
    const engine::UiLayout layout = layoutFor(framebuffer, pixelRatio);
    painter_.begin(framebuffer, true);
    if (!ads_.coversScreen()) {
        driving_.draw(painter_, font_, drivingGeometryFor(framebuffer));
        paintUi(painter_, font_, rt, layout, look);
    }
    ads_.draw(painter_, font_, adsGeometryFor(framebuffer, pixelRatio));
    notes_.advance(dt);
    notes_.draw(painter_, font_, glm::vec2(framebuffer), layout.scale());

    const render::Camera camera = cameras_.update(drawn_, dt); // the cameras keep their pace while hidden
    if (const render::Painter2D::Below& below = painter_.below(); !below.hidden) {
        render::Lighting light = daylight();
        light.veil = below.veil;
        scene_.begin(camera, framebuffer, light, below.hiddenRows, std::span(below.covers).first(below.coverCount));
        world_.draw(scene_, seconds);
        scene_.end();
    }
    painter_.end();
}

} // namespace view
