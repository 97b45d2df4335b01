/*
 * Gives a runtime its one CrossSceneState, made on first request, and publishes the fields by name
 * in that runtime's session values.
 */
#include "core/CrossSceneState.h"

#include "engine/Runtime.h"
#include "engine/SessionValues.h"

#include <memory>

namespace core {

void CrossSceneState::bindTo(engine::SessionValues& values) {
    values.bind("MainMenu.CurrentLevel", CurrentLevel);
    values.bind("MainMenu.CarIndex", CarIndex);
    values.bind("GameManager.flevelno", flevelno);
    values.bind("GameManager.isNext", isNext);
    values.bind("GameManager.carrier_Bool", carrier_Bool);
    values.bind("roundCam.isDrag", isDrag);
    values.bind("roundCam.isMousePressed", isMousePressed);
}

CrossSceneState& crossScene(engine::Runtime& runtime) {
    if (CrossSceneState* state = runtime.sessionData<CrossSceneState>()) return *state;
    CrossSceneState& state = runtime.addSessionData(std::make_unique<CrossSceneState>());
    // Reached only when the state is new, so later calls return the same object without binding
    // the names again.
    state.bindTo(runtime.sessionValues());
    return state;
}

} // namespace core
