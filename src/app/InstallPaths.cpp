/*
 * Finds the game's folders and files by trying a short ordered list of places and taking the first
 * that fits. The binary's own folder is the starting point: the installed data folder is worked
 * out from it, and the asset and font searches put that folder first. A search that finds nothing
 * throws MissingFile with the places tried and a hint.
 */
#include "app/InstallPaths.h"

#include <system_error>

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFontName = "DejaVuSans.ttf";

// Both the file and the folder must be there. The error code keeps an unreadable or absent path
// from throwing: it counts as no content, and the search moves on.
bool holdsContent(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / "vehicles.json", ec) && fs::is_directory(folder / "levels", ec);
}

std::string placeList(const std::vector<fs::path>& places) {
    std::string list;
    for (const fs::path& p : places) list += (list.empty() ? "" : ", ") + p.string();
    return list;
}

} // namespace

fs::path executableFolder(const char* argv0) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.parent_path();
    // A relative argv0 is resolved against the current folder; if even that fails, the current
    // folder itself is the answer.
    const fs::path given = fs::absolute(argv0 ? argv0 : "", ec);
    return ec ? fs::current_path() : given.parent_path();
}

fs::path installedDataFolder(const fs::path& binFolder) {
    // As many steps up as the install's bin folder is deep, then its data folder.
    fs::path prefix = binFolder;
    // One step up for each named part: a bin directory of two parts, such as a/b, climbs twice.
    // Empty parts, as a trailing slash gives, must not count or the climb would go too far.
    for (const auto& part : fs::path(DRIVE_INSTALL_BIN_DIR)) {
        if (!part.empty()) prefix = prefix.parent_path();
    }
    return (prefix / DRIVE_INSTALL_DATA_DIR).lexically_normal();
}

fs::path findAssetFolder(const std::optional<fs::path>& given, const fs::path& binFolder) {
    // A folder named by the user is taken unchecked and without falling back to the others, so a
    // wrong one shows up when its content is read.
    if (given) return *given;
    const std::vector<fs::path> places{installedDataFolder(binFolder), fs::path(DRIVE_ASSET_DIR)};
    for (const fs::path& p : places) {
        if (holdsContent(p)) return p;
    }
    throw MissingFile("no game content (vehicles.json and levels/) in " + placeList(places) +
                      "; reinstall the game or name the folder with --assets DIR");
}

fs::path findFontFile(const fs::path& assetFolder, const fs::path& binFolder) {
    const std::vector<fs::path> places{installedDataFolder(binFolder) / "fonts" / kFontName,
                                       assetFolder / "fonts" / kFontName,
                                       fs::path("/usr/share/fonts/truetype/dejavu") / kFontName};
    return firstExistingFile("the interface's font", places, "install the package fonts-dejavu-core");
}

fs::path firstExistingFile(const std::string& what, const std::vector<fs::path>& places, const std::string& hint) {
    for (const fs::path& p : places) {
        std::error_code ec;
        // The error-code form turns an unreadable place into a miss, so the later places still get
        // their turn.
        if (fs::is_regular_file(p, ec)) return p;
    }
    throw MissingFile("no " + what + " at " + placeList(places) + "; " + hint);
}

} // namespace app
