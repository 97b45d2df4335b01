#include "menu/MainMenu.h"

#include "engine/Runtime.h"

namespace menu {

std::int32_t MainMenu::CurrentLevel = 0;
std::int32_t MainMenu::CarIndex = 0;
engine::Ref<MainMenu> MainMenu::instance;

void MainMenu::awake() {
    runtime().setTimeScale(1.0f);
    instance = *this;
}

} // namespace menu
