#include "view/ControlModeLook.h"

#include "core/PrefKeys.h"
#include "engine/GameObject.h"

#include <string_view>

namespace view {

const engine::Button* chosenControlModeButton(engine::Runtime& rt) {
    // The stored mode, as the level applies it: 1 buttons, 2 tilt, 3 wheel;
    // before the first level none is stored and the buttons are on.
    std::string_view name;
    switch (rt.store().readInt(core::keys::Controller)) {
    case 0:
    case 1: name = "ArrowControlsButton"; break;
    case 2: name = "TiltControlsButton"; break;
    case 3: name = "SteeringControlsButton"; break;
    default: return nullptr;
    }
    for (engine::GameObject* object : rt.findAllNamed(name))
        if (object->activeInHierarchy())
            if (const auto* button = object->getComponent<engine::Button>()) return button;
    return nullptr;
}

} // namespace view
