#include "view/UiPainter.h"

#include "engine/Ui.h"
#include "engine/UiRect.h"

#include <algorithm>

namespace view {

namespace {
render::Rect toRect(const engine::ScreenRect& r) { return {r.min, r.max}; }

// A padlock or a tick in the rect's top-right corner, drawn from shapes: the
// font holds ASCII only.
void paintMark(render::Painter2D& painter, const render::Rect& r, engine::UiRect::Mark mark, float scale) {
    if (mark == engine::UiRect::Mark::None) return;
    // The cap of 0.3 of the height keeps the mark small on low buttons: at scale 1 a rect 100 high
    // gets 28, one 60 high gets 18.
    const float size = std::min(28.0f * scale, 0.3f * (r.max.y - r.min.y));
    const glm::vec2 c{r.max.x - size * 0.9f, r.min.y + size * 0.9f};
    if (mark == engine::UiRect::Mark::Lock) {
        constexpr glm::vec4 kBody{0.20f, 0.22f, 0.28f, 1.0f};
        // The ring goes first, so that the body painted next covers its lower part and leaves the
        // shackle's arc.
        painter.ring({c.x, c.y - size * 0.15f}, size * 0.32f, size * 0.14f, kBody);
        painter.rect({{c.x - size * 0.45f, c.y - size * 0.1f}, {c.x + size * 0.45f, c.y + size * 0.55f}}, kBody,
                     size * 0.1f);
    } else {
        constexpr glm::vec4 kGreen{0.10f, 0.62f, 0.28f, 1.0f};
        painter.circle(c, size * 0.6f, kGreen);
        const float w = size * 0.14f;
        painter.line({c.x - size * 0.3f, c.y}, {c.x - size * 0.08f, c.y + size * 0.24f}, w, glm::vec4(1.0f));
        painter.line({c.x - size * 0.08f, c.y + size * 0.24f}, {c.x + size * 0.32f, c.y - size * 0.25f}, w,
                     glm::vec4(1.0f));
    }
}

// Just outside the button, so its face and label stay as they are.
void paintFocus(render::Painter2D& painter, const render::Rect& r, float radius, float scale) {
    const auto grown = [&](float by) { return render::Rect{r.min - glm::vec2(by), r.max + glm::vec2(by)}; };
    painter.rectOutline(grown(10.0f * scale), {0.05f, 0.06f, 0.10f, 0.9f}, 3.0f * scale, radius + 10.0f * scale);
    painter.rectOutline(grown(7.0f * scale), glm::vec4(1.0f), 5.0f * scale, radius + 7.0f * scale);
}

// Pulls a colour three quarters of the way to a darkened grey of its own brightness and keeps its
// alpha. White ends at 0.775 in each channel.
glm::vec4 greyed(glm::vec4 c) {
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {glm::mix(glm::vec3(c), glm::vec3(grey * 0.7f), 0.75f), c.a};
}
} // namespace

// Screen y grows downwards, so Top is the half from min.y to the middle. Centre keeps the whole
// rect.
render::Rect labelRect(const render::Rect& r, engine::UiRect::LabelPlace place) {
    const float middle = 0.5f * (r.min.y + r.max.y);
    switch (place) {
    case engine::UiRect::LabelPlace::Top: return {r.min, {r.max.x, middle}};
    case engine::UiRect::LabelPlace::Bottom: return {{r.min.x, middle}, r.max};
    case engine::UiRect::LabelPlace::Centre: break;
    }
    return r;
}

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
            if (button && !disabled) { // a faint drop under buttons lifts them off their card
                // Under an opaque face only its lower edge shows: that strip alone
                // is drawn (its rounded top stays hidden under the face's straight sides).
                const glm::vec2 drop(0.0f, 3.0f * scale);
                const float r = std::min(radius, 0.5f * std::min(rect.max.x - rect.min.x, rect.max.y - rect.min.y));
                const float stripTop = rect.max.y - 2.0f * r - drop.y - 1.0f;
                const glm::vec2 top = fill.a >= 1.0f ? glm::vec2(rect.min.x, std::max(rect.min.y, stripTop)) : rect.min;
                painter.rect({top + drop, rect.max + drop}, {0.0f, 0.0f, 0.0f, 0.25f * fill.a}, radius);
            }
            painter.rect(rect, fill, radius);
        }
        if (button && button == look.chosen)
            painter.rectOutline(rect, {1.0f, 0.85f, 0.25f, 1.0f}, 5.0f * scale, radius);
        if (button && button == look.focused) paintFocus(painter, rect, radius, scale);
        // A Text stands in for the label of the object's own rect; its plates keep their labels.
        const auto* text = &ui == o.getComponent<engine::UiRect>() ? o.getComponent<engine::Text>() : nullptr;
        const std::string& words = text ? text->text : layout.label(ui);
        if (!words.empty()) painter.textInRect(font, words, labelRect(rect, ui.labelPlace), layout.fontPixels(ui), ink);
        paintMark(painter, rect, ui.mark, scale);
    });
}

} // namespace view
