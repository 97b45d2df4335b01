#pragma once
// Which control-mode button of the settings panel is the mode on now, so that
// the panel shows the player's current choice and not only the choices.
#include "core/WorldViewModel.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace view {

// The settings panel's button of the stored mode, when it is on screen; else none.
const engine::Button* chosenControlModeButton(engine::Runtime& rt, const core::WorldViewModel& drawn);

} // namespace view
