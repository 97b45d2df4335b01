#pragma once
// The desktop's keys as the buttons a player would press: Escape (and a
// gamepad's B) is the screen's way back, Enter (and A) its main button, a
// gamepad's Start pauses and resumes. A key
// presses the button itself, as a tap does, so its handler and click run as
// they would for a finger.
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "engine/UiLayout.h"

#include <span>
#include <string_view>

namespace view {

enum class Shortcut { Back, Main, Pause };

// The button the shortcut presses on the screen as it is now, or none: the
// first of its list that is on screen and that a tap on its middle would reach.
engine::Button* shortcutButton(const engine::Runtime& rt, const engine::UiLayout& layout, Shortcut shortcut);

// The buttons the shortcut tries, in its order. A scene lacks the other
// scene's, so an absent name is skipped on screen; the scenes' test checks
// that each one is a button one of them builds.
std::span<const std::string_view> shortcutNames(Shortcut shortcut);

} // namespace view
