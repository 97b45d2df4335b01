#pragma once
// The scenes' UI as data: each entry names an object the scene builder made
// and gives its UiRects, written as one expression each, for instance
//   RectDef::at(kBottom, {0, -104}, {360, 112}).button("PLAY", palette::kButtonAccent).font(52)
// A table is applied after its builder; an entry naming no object throws, so
// a renamed object fails the scene's test rather than losing its place.
#include "engine/UiRect.h"
#include "scenes/UiPalette.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Runtime;
} // namespace engine

namespace scenes::ui {

using engine::Vec2;
using engine::Vec4;

// Points of a rect, used as anchor and pivot at once.
inline constexpr Vec2 kTopLeft{0.0f, 0.0f};
inline constexpr Vec2 kTop{0.5f, 0.0f};
inline constexpr Vec2 kTopRight{1.0f, 0.0f};
inline constexpr Vec2 kLeft{0.0f, 0.5f};
inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kRight{1.0f, 0.5f};
inline constexpr Vec2 kBottomLeft{0.0f, 1.0f};
inline constexpr Vec2 kBottom{0.5f, 1.0f};
inline constexpr Vec2 kBottomRight{1.0f, 1.0f};

class RectDef {
public:
    // `size` pinned by its own point `where` to the same point of the parent, then moved by `offset`.
    static RectDef at(Vec2 where, Vec2 offset, Vec2 size);
    static RectDef centred(Vec2 offset, Vec2 size) { return at(kCentre, offset, size); }
    // Over the whole parent, `margin` in from each edge.
    static RectDef full(Vec2 margin = Vec2{0.0f});

    RectDef& stretchX(float margin);
    RectDef& fill(Vec4 colour); // also the text colour that reads best on it
    RectDef& textColour(Vec4 colour);
    RectDef& label(std::string_view text);
    RectDef& font(float size);
    RectDef& corner(float radius);
    RectDef& modal();
    RectDef& labelAt(engine::UiRect::LabelPlace place);
    RectDef& button(std::string_view text, Vec4 colour = palette::kButton) { return fill(colour).label(text); }
    // On a short screen (a phone held sideways) the rect takes the place and
    // the label size of `phone` instead (its label size, unless it sets one,
    // stays), and its label, if it has one.
    RectDef& compact(const RectDef& phone);

    const engine::UiRect& rect() const { return rect_; }

private:
    engine::UiRect rect_;
    bool fontSet_ = false;
};

struct Entry {
    std::string object;         // the name the builder gave it
    std::vector<RectDef> rects; // the object's own rect first, then its plates
};

// Sizes on a short screen, reference pixels: at 360 device pixels high (a
// phone held sideways) a button is then at least 44 device pixels either way
// and a text at least 12 device pixels tall.
inline constexpr float kThumb = 88.0f;
inline constexpr float kSmallestFont = 24.0f;

// Common pieces of the tables.
RectDef backdrop(Vec4 colour = palette::kBackdrop); // a full-screen panel's modal dimmer
RectDef cover(std::string_view text);               // a loading cover hiding everything
// A full-screen panel: backdrop, a card of `size` at `offset` from the centre,
// and `title` along the card's top.
Entry panel(std::string object, Vec2 size, Vec4 card, std::string_view title, Vec2 offset = Vec2{0.0f});
// The same with the card of `phoneSize` at `phoneOffset` on a short screen.
Entry panel(std::string object, Vec2 size, Vec4 card, std::string_view title, Vec2 offset, Vec2 phoneSize,
            Vec2 phoneOffset);
// The offset of a panel's title plate, for placing what goes under it.
inline float titleY(Vec2 cardSize, Vec2 cardOffset) { return cardOffset.y - cardSize.y * 0.5f + 48.0f; }
// The offset of item `index` of `count` in a row or column, `pitch` apart, centred on 0.
inline float spread(int index, int count, float pitch) {
    return (static_cast<float>(index) - (count - 1) * 0.5f) * pitch;
}

// "Bus Drive" -> "Bus\nDrive": a title on a tile too narrow for it in one line.
std::string twoLines(std::string_view title);

// Adds each entry's UiRects to the one object of that name under `roots`.
// Throws std::logic_error naming the entry when there is none or more than one.
void apply(const std::vector<engine::GameObject*>& roots, const std::vector<Entry>& table);
// The roots of the scene now being built or running (not those kept across scenes).
std::vector<engine::GameObject*> sceneRoots(const engine::Runtime& runtime);

} // namespace scenes::ui
