/*
 * Builds the version text from the build's own version and what the library wrappers report;
 * without an SDL version that line is left out.
 */
#include "app/Version.h"

#include "engine/SqliteVersion.h"
#include "physics/BulletVersion.h"

namespace app {

const char* gameVersion() { return DRIVE_VERSION; }

std::string versionText(const std::optional<std::string>& sdl) {
    std::string text = std::string("drive ") + gameVersion() + "\n";
    text += "Bullet " + physics::bulletVersion() + "\n";
    text += "SQLite " + engine::sqliteVersion() + "\n";
    if (sdl) text += "SDL " + *sdl + "\n";
    return text;
}

} // namespace app
