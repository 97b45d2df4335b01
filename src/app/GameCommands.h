#pragma once
// The game's own scenario commands: the sandbox ad networks (`ads …`), the
// consent service (`consent …`), the application's foreground state
// (`app …`) and driving (`drive …`).
namespace scenario {
class CommandTable;
}

namespace app {

void addGameCommands(scenario::CommandTable& table);

} // namespace app
