#include "view/UiPainter.h"

#include "engine/UiRect.h"
#include "engine/Ui.h"

#include <algorithm>

namespace view {

namespace {
render::Rect toRect(const engine::ScreenRect& r) { return {r.min, r.max}; }

glm::vec4 greyed(glm::vec4 c) {
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {glm::mix(glm::vec3(c), glm::vec3(grey * 0.7f), 0.75f), c.a};
}
} // namespace

void paintUi(render::Painter2D& painter, const render::Font& font, const engine::Runtime& rt,
             const engine::UiLayout& layout, const UiLook& look) {
    const float scale = layout.scale();
    layout.visit(rt, [&](const engine::GameObject& o, const engine::UiRect& ui, const engine::ScreenRect& screen) {
        const render::Rect rect = toRect(screen);
        const auto* button = o.getComponent<engine::Button>();
        const bool disabled = button && !button->interactable;
        glm::vec4 fill = ui.fill;
        glm::vec4 ink = ui.textColour;
        if (disabled) {
            fill = greyed(fill);
            ink.a *= 0.45f;
        } else if (button && button == look.held) {
            fill = glm::vec4(glm::vec3(fill) * 0.78f, fill.a);
        }
        const float radius = ui.cornerRadius * scale;
        if (fill.a > 0.0f) {
            if (button && !disabled) // a faint drop under buttons lifts them off their card
                painter.rect({rect.min + glm::vec2(0.0f, 3.0f * scale), rect.max + glm::vec2(0.0f, 3.0f * scale)},
                             {0.0f, 0.0f, 0.0f, 0.25f * fill.a}, radius);
            painter.rect(rect, fill, radius);
        }
        if (button && button == look.chosen)
            painter.rectOutline(rect, {1.0f, 0.85f, 0.25f, 1.0f}, 5.0f * scale, radius);
        const auto* text = o.getComponent<engine::Text>();
        const std::string& words = text ? text->text : ui.label;
        if (!words.empty()) painter.textInRect(font, words, rect, ui.fontSize * scale, ink);
    });
}

} // namespace view
