#pragma once
// One store per folder at a time: an advisory lock on the folder itself, held
// for the store's life. The store's own files stay free for SQLite's locks, and
// no extra file appears beside them.
#include <filesystem>
#include <stdexcept>

namespace engine {

// Another running process holds the folder: it is in use, not broken.
struct FolderInUse : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class FolderLock {
public:
    // Waits up to `waitMs` for another holder to let go, then throws
    // FolderInUse, naming the holder's process where the system tells. A folder that cannot be locked at all (a file
    // system without locks) is used unlocked.
    FolderLock(const std::filesystem::path& folder, int waitMs);
    ~FolderLock();

    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace engine
