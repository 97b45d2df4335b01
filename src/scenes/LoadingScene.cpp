/*
 * Fills the first scene of a normal start with the whole-run objects and a scripted cover.
 */
#include "menu/LoadingScript.h"
#include "scenes/AdsObjects.h"
#include "scenes/GameScenes.h"
#include "scenes/ObjectNames.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneUi.h"

namespace scenes {

std::vector<engine::GameObject*> buildWholeRunObjects(engine::Runtime& runtime) { return buildAdsObjects(runtime); }

void buildLoadingScene(engine::Runtime& rt) {
    buildWholeRunObjects(rt);
    object(rt, names::LoadingScreen).addComponent<menu::LoadingScript>();
    // Last, since it works on objects already in the scene.
    layOutLoading(rt);
}

} // namespace scenes
