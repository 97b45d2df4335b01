#pragma once
// Draws the scene's user interface: every active object with a place on the
// canvas, its card or button face, its label or text. A button the player
// holds looks pressed; one that cannot be pressed is drawn greyed; the
// focused one has a white frame with a dark edge, which reads on any colour.
#include "engine/Runtime.h"
#include "engine/UiLayout.h"
#include "render/Font.h"
#include "render/Painter2D.h"

namespace view {

struct UiLook {
    const engine::Button* held = nullptr;    // the button under a pressed pointer
    const engine::Button* chosen = nullptr;  // the choice that is on now (a control mode), ringed
    const engine::Button* focused = nullptr; // where Enter or a gamepad's A presses, framed in white
};

// Where a rect's label goes: the whole rect, or its top or bottom half.
render::Rect labelRect(const render::Rect& rect, engine::UiRect::LabelPlace place);

void paintUi(render::Painter2D& painter, const render::Font& font, const engine::Runtime& rt,
             const engine::UiLayout& layout, const UiLook& look);

} // namespace view
