/*
 * Gives each runtime a single CrossSceneState, made on the first request, and binds its fields by
 * name in that runtime's registry.
 */
#include "core/CrossSceneState.h"

#include "engine/Runtime.h"
#include "engine/StaticRegistry.h"

#include <memory>

namespace core {

void CrossSceneState::bindTo(engine::StaticRegistry& statics) {
    statics.bind("MainMenu.CurrentLevel", CurrentLevel);
    statics.bind("MainMenu.CarIndex", CarIndex);
    statics.bind("GameManager.flevelno", flevelno);
    statics.bind("GameManager.isNext", isNext);
    statics.bind("GameManager.carrier_Bool", carrier_Bool);
    statics.bind("roundCam.isDrag", isDrag);
    statics.bind("roundCam.isMousePressed", isMousePressed);
}

CrossSceneState& crossScene(engine::Runtime& runtime) {
    if (CrossSceneState* state = runtime.system<CrossSceneState>()) return *state;
    CrossSceneState& state = runtime.addSystem(std::make_unique<CrossSceneState>());
    // Runs only for a state just added; later calls return above, so the names are not bound
    // twice.
    state.bindTo(runtime.statics());
    return state;
}

} // namespace core
