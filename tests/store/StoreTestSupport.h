#pragma once
// Shared by the store's tests: a scratch folder, a log that remembers, and SQL
// run on a store's file from outside.
#include "ScratchFolder.h"
#include "engine/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace store_test {

// The store's tests' scratch folders, named for the store.
struct TempFolder : test_support::ScratchFolder {
    TempFolder() : ScratchFolder("prefstore") {}
};

// A log whose lines are kept for the test to inspect.
class LogRecorder {
public:
    LogRecorder() {
        log.addSink([this](engine::LogLevel level, std::string_view text) {
            (level == engine::LogLevel::Error ? errors : infos).emplace_back(text);
        });
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    engine::Log log;
    std::vector<std::string> errors;
    std::vector<std::string> infos;
};

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The files in `folder`, by name, with their bytes.
inline std::map<std::string, std::string> filesIn(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = readBytes(entry.path());
    return files;
}

// The name of the store a start set aside among `files` (not its log or index), or "".
inline std::string asideStore(const std::map<std::string, std::string>& files) {
    for (const auto& entry : files) {
        const std::string& name = entry.first;
        if (name.starts_with("prefs.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm")) return name;
    }
    return "";
}

// Runs `body` in a child process, as a user file permissions hold for when
// `asPlayer` (root ignores them, so a root run's child becomes nobody, uid
// 65534): the child's own failed expectations print there and make its exit
// status 1. Returns that status (-1 when the child did not end by itself);
// whatever the body makes, it makes as that user.
inline int inChild(const std::function<void()>& body, bool asPlayer = false) {
    std::cout.flush();
    const pid_t child = fork();
    if (child == 0) {
        if (asPlayer && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        try {
            body();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the child threw: " << e.what();
        }
        std::cout.flush();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Runs `script` on `file` through a connection of its own, as another program would.
inline void runSql(const std::filesystem::path& file, const std::string& script) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

} // namespace store_test
