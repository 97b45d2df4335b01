#pragma once
// Where each scene's panels, buttons and texts sit on the 1280 x 720
// reference canvas, with their colours and labels: one table per scene,
// applied at the end of its builder. Laid out for a landscape phone: buttons
// at least 64 reference pixels tall, the top 64 pixels left to the banner,
// and in the gameplay scene the two bottom corners (kDrivingCorner each) left
// to the driving controls while the vehicle is driven.
#include "engine/Math.h"
#include "scenes/UiTable.h"

#include <vector>

namespace engine {
class GameObject;
class Runtime;
} // namespace engine

namespace scenes {

inline constexpr float kBannerStrip = 64.0f;             // reference pixels along the top
inline constexpr engine::Vec2 kDrivingCorner{300.0f, 280.0f}; // reference pixels, bottom left and bottom right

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
