#include "view/Notes.h"

#include <algorithm>

namespace view {

namespace {
constexpr glm::vec4 kPlate{0.08f, 0.09f, 0.12f, 0.88f};
constexpr glm::vec4 kInk{1.0f, 1.0f, 1.0f, 0.95f};
constexpr float kTextHeight = 26.0f;
} // namespace

void Notes::post(std::string text) {
    text_ = std::move(text);
    left_ = kSeconds;
}

void Notes::advance(float dt) {
    if (!text_) return;
    left_ -= std::max(dt, 0.0f);
    if (left_ <= 0.0f) text_.reset();
}

void Notes::draw(render::Painter2D& painter, const render::Font& font, glm::vec2 screen, float scale) const {
    if (!text_) return;
    const float height = kTextHeight * scale;
    // Long addresses still fit: the plate is at most the screen's width less a margin.
    const float width = std::min(font.measure(*text_, height).x + 48.0f * scale, screen.x - 32.0f * scale);
    // Under the top row of buttons and the level number, clear of PLAY and the pedals.
    const glm::vec2 centre{0.5f * screen.x, 196.0f * scale};
    const glm::vec2 half{0.5f * width, 0.5f * height + 14.0f * scale};
    const render::Rect plate{centre - half, centre + half};
    painter.rect(plate, kPlate, 14.0f * scale);
    painter.textInRect(font, *text_, plate, height, kInk);
}

} // namespace view
