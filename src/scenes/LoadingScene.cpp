#include "menu/LoadingScript.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneKit.h"

namespace scenes {

std::vector<engine::GameObject*> buildWholeRunObjects(engine::Runtime& /*runtime*/) {
    // The advertising objects join here; they mark themselves to survive loads.
    return {};
}

void buildLoadingScene(engine::Runtime& rt) {
    buildWholeRunObjects(rt);
    object(rt, "LoadingScreen").addComponent<menu::LoadingScript>();
}

} // namespace scenes
