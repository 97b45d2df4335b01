#include "app/DataFolder.h"

#include "app/CommandLine.h"

#include <unistd.h>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace app {

std::filesystem::path defaultDataFolder() {
    // Relative paths in XDG variables are invalid and to be ignored: they would
    // put progress wherever the game happened to be started.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "drive";
    if (const char* home = std::getenv("HOME"); home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".local" / "share" / "drive";
    throw BadCommandLine(
        "no place to keep progress: HOME is not an absolute path and XDG_DATA_HOME is not "
        "either; give --data-dir DIR");
}

namespace {

// What the temporary folder holds (the store and SQLite's files beside it),
// spelled out before any signal comes: a handler may only unlink and rmdir.
constexpr const char* kStoreFiles[] = {"prefs.db", "prefs.db-wal", "prefs.db-shm", "prefs.db-journal"};
constexpr int kCleanedSignals[] = {SIGTERM, SIGINT};
char folderPath[PATH_MAX];
char filePaths[std::size(kStoreFiles)][PATH_MAX];
volatile std::sig_atomic_t armed = 0;
struct sigaction previous[std::size(kCleanedSignals)];

extern "C" void removeFolderAndEnd(int signal) {
    if (armed) {
        for (const char* file : filePaths) ::unlink(file);
        ::rmdir(folderPath);
    }
    // Ended by the signal as before, so the parent sees how the run ended.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

bool fits(const std::string& path) { return path.size() < PATH_MAX; }

void armCleanup(const std::filesystem::path& folder) {
    const std::string path = folder.string();
    if (!fits(path + "/prefs.db-journal")) return; // too long to spell out: left behind on a signal, as before
    std::strcpy(folderPath, path.c_str());
    for (std::size_t i = 0; i < std::size(kStoreFiles); ++i)
        std::strcpy(filePaths[i], (path + "/" + kStoreFiles[i]).c_str());
    struct sigaction action {};
    action.sa_handler = removeFolderAndEnd;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kCleanedSignals); ++i) sigaction(kCleanedSignals[i], &action, &previous[i]);
    armed = 1;
}

void disarmCleanup() {
    if (!armed) return;
    armed = 0;
    for (std::size_t i = 0; i < std::size(kCleanedSignals); ++i) sigaction(kCleanedSignals[i], &previous[i], nullptr);
}

} // namespace

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "drive-run-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder for the store");
    path_ = pattern;
    armCleanup(path_);
}

TemporaryFolder::~TemporaryFolder() {
    disarmCleanup();
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace app
