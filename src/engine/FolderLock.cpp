/*
 * Opens the folder and polls a non-blocking exclusive flock every 10 ms until it succeeds, fails
 * for another reason or the deadline passes. The open descriptor in fd_ carries the lock for the
 * object's life; -1 means nothing is held.
 */
#include "engine/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace engine {

FolderLock::FolderLock(const std::filesystem::path& folder, int waitMs) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            // Read before close(), which may overwrite errno.
            const bool held = errno == EWOULDBLOCK;
            ::close(fd_);
            fd_ = -1;
            if (held) throw std::runtime_error("another process is using it");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_); // closing lets go of the lock
}

} // namespace engine
