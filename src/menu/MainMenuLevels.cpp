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
    // The gameplay scene starts with no banner of a panel over the road: the
    // adaptive one, and the medium rectangle a menu panel may have left up.
    withAds(runtime(), [](auto& ads) {
        ads.HideAbBanner();
        ads.HideLargeAdmobBanner();
    });
}

void MainMenu::NextLevel() {
    runtime().loadScene(core::kGamePlay);
    playClick();
}

} // namespace menu
