#pragma once
// Where each scene's panels, buttons and texts sit on the 1280 x 720
// reference canvas, with their colours and labels: one table per scene,
// applied at the end of its builder. Laid out for a landscape phone: buttons
// at least 64 reference pixels tall, and no button ever where a banner may
// show. A phone's short screen lays out compact (engine::UiLayout): there the
// entries' compact places give every button ui::kThumb either way and every
// text ui::kSmallestFont, the same rules kept. A banner may be up in any panel of any scene (the medium rectangle
// stays up after the level list or the exit question, for instance), so the
// top strip and the bottom-left medium rectangle are kept clear everywhere,
// and the driving controls sit right of that rectangle.
#include "engine/Math.h"
#include "scenes/UiTable.h"

#include <vector>

namespace engine {
class GameObject;
class Runtime;
} // namespace engine

namespace scenes {

// Reference pixels along the top: the top banner is 50 tall and the adaptive
// one at most 90.
inline constexpr float kBannerStrip = 96.0f;
// The medium-rectangle banner's place, reference pixels at the bottom-left corner.
inline constexpr engine::Vec2 kMediumBanner{300.0f, 250.0f};
// The first row of buttons under the banner strip.
inline constexpr float kTopRow = kBannerStrip + 8.0f;

std::vector<ui::Entry> loadingUi();
std::vector<ui::Entry> menuUi();
std::vector<ui::Entry> gamePlayUi();
std::vector<ui::Entry> adsUi();

// Each applies its table to the scene being built (the ads' to the ad manager's objects).
void layOutLoading(engine::Runtime& runtime);
void layOutMenu(engine::Runtime& runtime);
void layOutGamePlay(engine::Runtime& runtime);
void layOutAds(engine::GameObject& adsRoot);

} // namespace scenes
