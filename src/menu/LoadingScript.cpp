#include "menu/LoadingScript.h"

#include "engine/Runtime.h"
#include "scenes/SceneIndex.h"

namespace menu {

void LoadingScript::describe(engine::TypeBuilder<LoadingScript>& type) {
    type.op("Loading", &LoadingScript::Loading);
}

void LoadingScript::start() { invoke(&LoadingScript::Loading, 5.0f); }

void LoadingScript::Loading() { runtime().loadScene(scenes::kMenu); }

} // namespace menu
