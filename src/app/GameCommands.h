#pragma once
// The game's own scenario commands: the sandbox ad networks (`ads …`), the
// consent service (`consent …`), the application's foreground state
// (`app …`) and driving (`drive …`).
#include "content/GameContent.h"

#include <memory>

namespace scenario {
class CommandTable;
}

namespace app {

// `content` gives the driving commands each level's path and finish zone.
void addGameCommands(scenario::CommandTable& table, std::shared_ptr<const content::GameContent> content);

} // namespace app
