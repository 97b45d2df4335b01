/*
 * Registers the menu's and the gameplay scene's static members under "Class.member" keys. The key
 * is plain text, so renaming a member leaves the name that scripts use unchanged.
 */
#include "core/CrossSceneStatics.h"

#include "engine/StaticRegistry.h"
#include "gameplay/GameManager.h"
#include "menu/MainMenu.h"

namespace core {

void bindCrossSceneStatics(engine::StaticRegistry& statics) {
    statics.bind("MainMenu.CurrentLevel", menu::MainMenu::CurrentLevel);
    statics.bind("MainMenu.CarIndex", menu::MainMenu::CarIndex);
    statics.bind("GameManager.flevelno", gameplay::GameManager::flevelno);
    statics.bind("GameManager.isNext", gameplay::GameManager::isNext);
    statics.bind("GameManager.carrier_Bool", gameplay::GameManager::carrier_Bool);
}

} // namespace core
