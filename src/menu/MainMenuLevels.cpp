// MainMenu: the level choice. The level number travels to the gameplay scene
// in the static CurrentLevel; the cover stays up until that scene loads.
#include "core/SceneIndex.h"
#include "engine/Runtime.h"
#include "menu/MainMenu.h"
#include "menu/WithAds.h"

namespace menu {

void MainMenu::Levels(int levelsCounter) {
    cross().CurrentLevel = levelsCounter;
    invoke(&MainMenu::NextLevel, 1.0f);
    engine::setActive(LevelsSelection, false);
    engine::setActive(loadingPannel, true);
    // The gameplay scene expects the adaptive banner gone when it starts.
    withAds(runtime(), [](auto& ads) { ads.HideAbBanner(); });
}

void MainMenu::NextLevel() {
    runtime().loadScene(core::kGamePlay);
    playClick();
}

} // namespace menu
