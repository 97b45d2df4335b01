/*
 * Places UiRects as pixel rectangles on one screen and finds the button under a point. Layout runs
 * from the roots down: an object's first rect is placed in its parent's area and becomes the area
 * for its children, starting from the whole screen. No rectangle is stored, so each query works
 * from the objects as they stand. buttonAt() reads the walk of visit() backwards, so what is drawn
 * last is hit first.
 */
#include "engine/UiLayout.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

const UiRect* firstRect(const GameObject& object) { return object.getComponent<UiRect>(); }

// One object's rects, drawn, then its children's.
void visitTree(const UiLayout& layout, const GameObject& object, const ScreenRect& parent,
               const UiLayout::Visitor& visitor) {
    // Stops the whole subtree, which is why activeSelf() is enough: an inactive ancestor has
    // already ended the walk.
    if (object.destroying() || !object.activeSelf()) return;
    // An object without a rect hands its parent's area on to its children unchanged.
    ScreenRect own = parent;
    bool first = true;
    for (const auto& component : object.components()) {
        const auto* rect = dynamic_cast<const UiRect*>(component.get());
        if (!rect) continue;
        if (first) {
            own = layout.place(*rect, parent);
            visitor(object, *rect, own);
            first = false;
        } else {
            visitor(object, *rect, layout.place(*rect, own));
        }
    }
    for (const GameObject* child : object.children()) visitTree(layout, *child, own, visitor);
}

} // namespace

// Half-open, so of two rects meeting at x = 100 only the right one holds that point.
bool ScreenRect::contains(Vec2 point) const {
    return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
}

bool ScreenRect::overlaps(const ScreenRect& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
}

UiLayout::UiLayout(Vec2 screenPixels, bool compact)
    : screen_{Vec2{0.0f}, screenPixels},
      scale_(std::min(screenPixels.x / kReference.x, screenPixels.y / kReference.y)),
      compact_(compact) {}

UiLayout UiLayout::forScreen(Vec2 screenPixels, float pixelRatio) {
    return UiLayout(screenPixels, compactFor(screenPixels, pixelRatio));
}

bool UiLayout::compactFor(Vec2 screenPixels, float pixelRatio) {
    return pixelRatio > 0.0f && screenPixels.y / pixelRatio < kCompactBelow;
}

UiRect::Placement UiLayout::placement(const UiRect& rect) const {
    return compact_ && rect.compact ? *rect.compact : rect.placement();
}

ScreenRect UiLayout::place(const UiRect& rect, const ScreenRect& parent) const {
    const UiRect::Placement p = placement(rect);
    ScreenRect out;
    const bool stretch[2] = {p.stretchX, p.stretchY};
    for (int axis = 0; axis < 2; ++axis) {
        const float lo = parent.min[axis];
        const float hi = parent.max[axis];
        if (stretch[axis]) {
            out.min[axis] = lo + p.margin[axis] * scale_;
            // Margins wider than the parent give an empty rect, not an inverted one.
            out.max[axis] = std::max(out.min[axis], hi - p.margin[axis] * scale_);
        } else {
            const float size = p.size[axis] * scale_;
            // With parent 0 to 1000, anchor 0.5, offset 20, size 100, pivot 0.5 and scale 2, the
            // point is 540 and the rect runs from 440 to 640.
            const float at = lo + p.anchor[axis] * (hi - lo) + p.offset[axis] * scale_;
            out.min[axis] = at - p.pivot[axis] * size;
            out.max[axis] = out.min[axis] + size;
        }
    }
    return out;
}

// Unlike visit(), this also answers for inactive objects.
ScreenRect UiLayout::rectOf(const GameObject& object) const {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o; o = o->parent()) chain.push_back(o);
    ScreenRect rect = screen_;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (const UiRect* own = firstRect(**it)) rect = place(*own, rect);
    return rect;
}

void UiLayout::visit(const Runtime& runtime, const Visitor& visitor) const {
    runtime.forEachRoot([&](const GameObject& root) { visitTree(*this, root, screen_, visitor); });
}

Button* UiLayout::buttonAt(const Runtime& runtime, Vec2 point) const {
    struct Drawn {
        const GameObject* object;
        const UiRect* rect;
        ScreenRect area;
    };
    std::vector<Drawn> drawn;
    visit(runtime, [&](const GameObject& o, const UiRect& r, const ScreenRect& area) {
        drawn.push_back({&o, &r, area});
    });
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        if (!it->area.contains(point)) continue;
        // A button is pressed through its object's own rect, not its plates.
        if (it->rect == firstRect(*it->object))
            if (Button* button = it->object->getComponent<Button>()) return button;
        // Tested after the button, so a modal rect's own button still works while everything drawn
        // beneath it is blocked.
        if (it->rect->modal) return nullptr;
    }
    return nullptr;
}

} // namespace engine
