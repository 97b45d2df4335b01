// The ad manager's objects on screen. They live for the whole run and are
// drawn over every scene: the cover before a full-screen ad, and the
// backdrops at the banners' places (the top banner's 320 x 50 at the top
// left, the medium rectangle's 300 x 250 at the bottom left).
#include "scenes/ObjectNames.h"
#include "scenes/SceneUi.h"

namespace scenes {

using namespace ui;
namespace pal = palette;

std::vector<Entry> adsUi() {
    return {
        {names::adLoadingScreen, {cover("Loading...")}},
        {names::topBannerBg, {RectDef::at(kTopLeft, {0, 0}, {320, 50}).fill(pal::kBannerBg).corner(0)}},
        {names::largeBannerBg, {RectDef::at(kBottomLeft, {0, 0}, {300, 250}).fill(pal::kBannerBg).corner(0)}},
        {names::largeBannerLoading,
         {RectDef::at(kBottomLeft, {0, 0}, {300, 250}).button("Loading...", pal::kCover).font(24).corner(0)}},
        // Whether an app-open ad waits means nothing to a player: it keeps a
        // place but draws nothing.
        {names::AdLoadedStatus, {RectDef::at(kTopRight, {-8, 8}, {16, 16})}},
    };
}

void layOutAds(engine::GameObject& adsRoot) { ui::apply({&adsRoot}, adsUi()); }

} // namespace scenes
