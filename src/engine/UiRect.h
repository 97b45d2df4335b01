#pragma once
// Where a UI object sits in its parent's rect and how it looks: a simple
// rect transform with a rounded background and a centred label. UiLayout
// (UiLayout.h) turns these into screen rects; the window front end draws them.
//
// An object may carry more than one UiRect. The first is the object's own
// rect: its children are placed in it and its button is pressed through it.
// Each further one is a plate placed in that first rect and drawn over it in
// component order, so that one panel can be a dimmed backdrop with a card on
// it and a title on the card.
#include "engine/Component.h"
#include "engine/Math.h"

#include <optional>
#include <string>

namespace engine {

using Vec4 = glm::vec4; // colours: red, green, blue, alpha in 0..1

class UiRect : public ComponentOf<UiRect> {
public:
    // Where in the rect the label sits: the whole rect, or its top or bottom
    // half, so that a translucent rect laid over another can label itself
    // without writing over the label underneath.
    enum class LabelPlace { Centre, Top, Bottom };
    // A small sign drawn in the rect's top-right corner: a padlock or a tick.
    enum class Mark { None, Lock, Tick };

    Vec2 anchor{0.5f, 0.5f};  // point of the parent's rect: (0,0) top-left, (1,1) bottom-right
    Vec2 pivot{0.5f, 0.5f};   // point of this rect that sits at anchor + offset
    Vec2 offset{0.0f};        // reference pixels, +y down
    Vec2 size{200.0f, 64.0f}; // reference pixels; an axis with stretch fills the parent minus 2*margin
    bool stretchX = false, stretchY = false;
    Vec2 margin{0.0f};
    Vec4 fill{0.0f}; // background; alpha 0 draws none
    Vec4 textColour{1.0f};
    std::string label;      // drawn centred; in the own rect a Text component's text is drawn instead
    float fontSize = 28.0f; // reference pixels
    float cornerRadius = 14.0f;
    LabelPlace labelPlace = LabelPlace::Centre;
    Mark mark = Mark::None;
    bool modal = false; // a full-screen panel: swallows pointer presses that hit no button of its own

    // Where the rect sits and how big its label is on a short screen (a phone
    // held sideways: UiLayout::compact), where that differs from the above.
    struct Placement {
        Vec2 anchor{0.5f}, pivot{0.5f}, offset{0.0f}, size{200.0f, 64.0f};
        bool stretchX = false, stretchY = false;
        Vec2 margin{0.0f};
        float fontSize = 28.0f;
    };
    std::optional<Placement> compact;
    std::string compactLabel; // the label there, where it differs (a title broken over two lines)
    Placement placement() const { return {anchor, pivot, offset, size, stretchX, stretchY, margin, fontSize}; }
};

} // namespace engine
