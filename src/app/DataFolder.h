#pragma once
// Where progress is kept: the user's data directory unless told otherwise, or
// a fresh temporary folder that goes away with the run.
#include <filesystem>

namespace app {

// $XDG_DATA_HOME/drive when that is an absolute path, else ~/.local/share/drive;
// throws BadCommandLine (asking for --data-dir) when HOME is no absolute path either.
std::filesystem::path defaultDataFolder();

// Removed when it goes out of scope, and on SIGTERM or SIGINT too (the run then
// ends by that signal). One at a time.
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
