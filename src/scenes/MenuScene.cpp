#include "menu/MainMenu.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneKit.h"

namespace scenes {

void buildMenuScene(engine::Runtime& rt) {
    object(rt, "MainMenu").addComponent<menu::MainMenu>();
}

} // namespace scenes
