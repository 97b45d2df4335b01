#include "view/ControlModeLook.h"

#include "core/PrefKeys.h"
#include "engine/GameObject.h"

namespace view {

const engine::Button* chosenControlModeButton(engine::Runtime& rt, const core::WorldViewModel& drawn) {
    // The stored mode, as the level applies it: 1 buttons, 2 tilt, 3 wheel;
    // before the first level none is stored and the buttons are on.
    int mode = rt.store().readInt(core::keys::Controller);
    if (mode == 0) mode = 1;
    const engine::GameObject* object = drawn.controlModeButton(mode);
    return object ? object->getComponent<engine::Button>() : nullptr;
}

} // namespace view
