#pragma once
// The keyboard's and gamepad's place on a screen of buttons: one focused
// button, moved by the arrows (or the D-pad, or the left stick) to the
// nearest button that way, pressed by Enter (or A) as a tap presses it, so
// its handler and click run as they would for a finger. On a new screen, or
// when the focused button goes out of reach, the focus starts on the
// screen's main button. A button that cannot be pressed is never focused.
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "engine/UiLayout.h"

#include <vector>

namespace view {

enum class FocusMove { Up, Down, Left, Right };

struct FocusTarget {
    engine::Button* button = nullptr;
    engine::ScreenRect rect;
};

class MenuFocus {
public:
    // The focused button on the screen as it is now, or none (no button in reach).
    engine::Button* current(const engine::Runtime& rt, const engine::UiLayout& layout);
    // To the nearest button that way; none that way keeps the focus. On the
    // vehicle panel Left and Right press its arrows instead (but move along
    // the flags while one has the focus).
    void move(const engine::Runtime& rt, const engine::UiLayout& layout, FocusMove way);
    // Presses the focused button. Returns whether its handlers ran.
    bool press(const engine::Runtime& rt, const engine::UiLayout& layout);

private:
    struct Drawn {
        const engine::GameObject* object;
        bool own; // the object's own rect, through which its button is pressed
        bool modal;
        engine::ScreenRect area;
    };
    // The buttons a tap on their middle would press now, interactable ones
    // only, in drawing order. Kept in members, so a frame allocates nothing.
    const std::vector<FocusTarget>& reachable(const engine::Runtime& rt, const engine::UiLayout& layout);

    std::vector<Drawn> drawn_;
    std::vector<FocusTarget> targets_;
    engine::Ref<engine::Button> focused_;
    // Until the player moves it, the focus follows the screen's main button
    // (which may show a frame late, or come back, as the vehicle shown changes).
    bool moved_ = false;
};

} // namespace view
