#include "engine/FolderLock.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace engine {
namespace {

// The process holding a whole-file lock on the open `fd`, from Linux's table of
// locks ("1: FLOCK  ADVISORY  WRITE PID MAJOR:MINOR:INODE 0 EOF"); none where
// there is no such table or the lock is not in it.
std::optional<long> lockHolder(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0) return std::nullopt;
    const std::string id = fmt::format("{:02x}:{:02x}:{}", major(st.st_dev), minor(st.st_dev), st.st_ino);
    std::ifstream table("/proc/locks");
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::string number, kind, advisory, access, where;
        long pid = 0;
        if (fields >> number >> kind >> advisory >> access >> pid >> where && kind == "FLOCK" && where == id)
            return pid;
    }
    return std::nullopt;
}

} // namespace

FolderLock::FolderLock(const std::filesystem::path& folder, int waitMs) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            const bool held = errno == EWOULDBLOCK;
            const std::optional<long> holder = held ? lockHolder(fd_) : std::nullopt;
            ::close(fd_);
            fd_ = -1;
            if (held)
                throw FolderInUse(holder ? fmt::format("in use by another running game (process {})", *holder)
                                         : std::string("in use by another running game"));
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_); // closing lets go of the lock
}

} // namespace engine
