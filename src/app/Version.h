#pragma once
// What `drive --version` prints: the game's version and the libraries it runs with.
#include <optional>
#include <string>

namespace app {

// The project's version ("1.0.0").
const char* gameVersion();

// Lines "drive 1.0.0", "Bullet 3.24", "SQLite 3.40.1" and, for a build with a
// window, "SDL 2.26.5" (`sdl`: the loaded SDL's version).
std::string versionText(const std::optional<std::string>& sdl);

} // namespace app
