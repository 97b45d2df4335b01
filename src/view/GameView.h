#pragma once
// Draws one frame of the game: the world through the current camera, the
// driving controls, the user interface, the ads over everything.
#include "adnet/AdScreen.h"
#include "content/GameContent.h"
#include "core/WorldViewModel.h"
#include "engine/Runtime.h"
#include "engine/UiLayout.h"
#include "render/Font.h"
#include "render/GlObjects.h"
#include "render/Painter2D.h"
#include "render/SceneRenderer.h"
#include "view/AdsOverlay.h"
#include "view/CameraRig.h"
#include "view/DrivingControls.h"
#include "view/Notes.h"
#include "view/UiPainter.h"
#include "view/WorldPainter.h"

#include <filesystem>

namespace view {

class GameView {
public:
    // Needs a current GL context; throws std::runtime_error for a missing font or a shader that fails.
    // `drawn` is the session's account of what the scene on show holds; it outlives the view.
    GameView(const content::GameContent& content, const core::WorldViewModel& drawn, adnet::AdScreen& ads,
             const std::filesystem::path& fontFile, render::ShaderDialect dialect);

    // `seconds` is the view's clock (game time), `dt` the time since the last draw; `pixelRatio` is
    // framebuffer pixels per window (CSS) pixel, which makes a phone's screen lay out compact.
    void draw(const engine::Runtime& rt, glm::ivec2 framebuffer, float pixelRatio, double seconds, float dt,
              const UiLook& look);

    // The scene's renderer, for what it draws by (the cuts that save fill can be switched off to compare).
    render::SceneRenderer& scene() { return scene_; }
    DrivingControls& driving() { return driving_; }
    AdsOverlay& ads() { return ads_; }
    Notes& notes() { return notes_; }
    static engine::UiLayout layoutFor(glm::ivec2 framebuffer, float pixelRatio = 1.0f) {
        return engine::UiLayout::forScreen(glm::vec2(framebuffer), pixelRatio);
    }
    static AdsGeometry adsGeometryFor(glm::ivec2 framebuffer, float pixelRatio = 1.0f);
    // The driving pads are thumb-sized at every size: they have no compact form.
    static DrivingGeometry drivingGeometryFor(glm::ivec2 framebuffer);

private:
    const core::WorldViewModel& drawn_;
    render::SceneRenderer scene_;
    render::Painter2D painter_;
    render::Font font_;
    CameraRig cameras_;
    WorldPainter world_;
    DrivingControls driving_;
    AdsOverlay ads_;
    Notes notes_;
};

} // namespace view
