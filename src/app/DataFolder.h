#pragma once
// Where progress is kept: the user's data directory unless told otherwise, or
// a fresh temporary folder that goes away with the run.
#include <filesystem>

namespace app {

// $XDG_DATA_HOME/drive, else ~/.local/share/drive.
std::filesystem::path defaultDataFolder();

class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace app
