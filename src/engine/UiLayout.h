#pragma once
// The UI on one screen: UiRects composed through the object hierarchy on a
// canvas that is the whole screen, with reference pixels scaled so that the
// 1280 x 720 reference fits either way. A screen of another shape (phones
// are wider than 16:9) gets its spare room between the anchors, so whatever
// is anchored to an edge stays at that edge. A short screen (a phone held
// sideways) lays out compact: each rect that has a compact placement takes it,
// so that thumbs and eyes get the same size in the device's own pixels.
#include "engine/Math.h"
#include "engine/UiRect.h"

#include <functional>

namespace engine {

class Button;
class GameObject;
class Runtime;

// Screen pixels, +y down; `min` inside, `max` just outside.
struct ScreenRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    bool contains(Vec2 point) const;
    bool overlaps(const ScreenRect& other) const; // shares some area
    Vec2 centre() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
};

class UiLayout {
public:
    static constexpr Vec2 kReference{1280.0f, 720.0f};

    // Screens less tall than this, in the device's own pixels (CSS pixels on
    // a page), are a phone's: the desktop window and tablets are taller.
    static constexpr float kCompactBelow = 540.0f;

    explicit UiLayout(Vec2 screenPixels, bool compact = false);
    // The layout for a screen whose pixels are `pixelRatio` to a device pixel.
    static UiLayout forScreen(Vec2 screenPixels, float pixelRatio);
    static bool compactFor(Vec2 screenPixels, float pixelRatio);

    // Screen pixels per reference pixel: min(w / 1280, h / 720).
    float scale() const { return scale_; }
    const ScreenRect& screen() const { return screen_; }
    bool compact() const { return compact_; }
    // The placement `rect` takes on this screen, and its label's height in screen pixels.
    UiRect::Placement placement(const UiRect& rect) const;
    float fontPixels(const UiRect& rect) const { return placement(rect).fontSize * scale_; }
    const std::string& label(const UiRect& rect) const {
        return compact_ && !rect.compactLabel.empty() ? rect.compactLabel : rect.label;
    }

    // `rect` placed in `parent`. A stretched axis spans the parent minus a
    // margin at each end and ignores anchor, pivot and offset on that axis.
    ScreenRect place(const UiRect& rect, const ScreenRect& parent) const;
    // The object's own rect (its first UiRect in its parents'); an object
    // without a UiRect has its parent's, a root without one the screen.
    ScreenRect rectOf(const GameObject& object) const;

    using Visitor = std::function<void(const GameObject&, const UiRect&, const ScreenRect&)>;
    // Every UiRect of every live object active in the hierarchy, in drawing
    // order: roots in Runtime::forEachRoot's order, each object's UiRects in
    // component order, then its children in order.
    void visit(const Runtime& runtime, const Visitor& visitor) const;

    // The button that a press at `point` reaches: the last-drawn one whose
    // rect contains it, unless a modal rect containing it is drawn over that
    // button, in which case none. Non-interactable buttons are returned too:
    // the caller shows them greyed, and their press() does nothing.
    Button* buttonAt(const Runtime& runtime, Vec2 point) const;

private:
    ScreenRect screen_;
    float scale_;
    bool compact_;
};

} // namespace engine
