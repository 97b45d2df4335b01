#pragma once
// Where the running game finds its files: beside its own binary when it is
// installed (BIN/../share/drive), else in the source tree it was built from.
// Nothing depends on the folder it is started from.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// Thrown when a file the game needs is nowhere; the message names every place looked in.
class MissingFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The folder holding the running binary (from /proc/self/exe; `argv0` where that is unreadable).
std::filesystem::path executableFolder(const char* argv0);

// The installed data folder that belongs to a binary in `binFolder` (its
// PREFIX/share/drive), whether or not it exists.
std::filesystem::path installedDataFolder(const std::filesystem::path& binFolder);

// `--assets DIR` when given; else the installed data folder, then the source
// tree's assets, the first that holds the game's content. Throws MissingFile.
std::filesystem::path findAssetFolder(const std::optional<std::filesystem::path>& given,
                                      const std::filesystem::path& binFolder);

// The interface's font, DejaVu Sans: installed beside the assets, in the asset
// folder in use, or Debian's fonts-dejavu-core. Throws MissingFile.
std::filesystem::path findFontFile(const std::filesystem::path& assetFolder, const std::filesystem::path& binFolder);

// The first of `places` that exists as a regular file, or MissingFile naming them all.
std::filesystem::path firstExistingFile(const std::string& what, const std::vector<std::filesystem::path>& places,
                                        const std::string& hint);

} // namespace app
