/*
 * start() queues a single call of Loading five seconds ahead, and that call loads the menu scene.
 */
#include "menu/LoadingScript.h"

#include "core/SceneIndex.h"
#include "engine/Runtime.h"

namespace menu {

void LoadingScript::describe(engine::TypeBuilder<LoadingScript>& type) { type.op("Loading", &LoadingScript::Loading); }

void LoadingScript::start() { invoke(&LoadingScript::Loading, 5.0f); }

void LoadingScript::Loading() { runtime().loadScene(core::kMenu); }

} // namespace menu
