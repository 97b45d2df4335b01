#pragma once
// What both store fuzzers check of one input: a "prefs.db" (and, when not
// empty, a "prefs.db-wal" beside it) must give a working store. The files are
// used as they stand, or set aside byte for byte with one error line and a
// new store started (empty, or with the good values of a file SQLite reads
// but will not write or that holds rows the game cannot); a store that can be read but not written is played as it
// stands, its file unchanged. Any broken promise aborts.
#include "ScratchFolder.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"

#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace store_fuzz {

namespace fs = std::filesystem;

inline std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The one file beside prefs.db that is not a companion of it: where it was set aside.
inline fs::path setAside(const fs::path& folder) {
    fs::path found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm") &&
            !name.ends_with("-journal")) {
            if (!found.empty()) std::abort();
            found = entry.path();
        }
    }
    return found;
}

inline void checkStoreFiles(const std::string& db, const std::string& wal) {
    const test_support::ScratchFolder folder("fuzz-prefstore");
    std::ofstream(folder.path() / "prefs.db", std::ios::binary) << db;
    if (!wal.empty()) std::ofstream(folder.path() / "prefs.db-wal", std::ios::binary) << wal;

    engine::Log log;
    int errors = 0;
    std::string lastError;
    log.addSink([&](engine::LogLevel level, std::string_view text) {
        if (level != engine::LogLevel::Error) return;
        ++errors;
        lastError = text;
    });
    const auto store = engine::PrefStore::open(folder.path(), log); // may not throw for any content
    if (errors > 1) std::abort();
    if (errors == 1) {
        const fs::path aside = setAside(folder.path());
        if (aside.empty()) {
            // Read but not written: the file stays as it was, and the game says so.
            if (lastError.find("will not be saved") == std::string::npos || readBytes(folder.path() / "prefs.db") != db)
                std::abort();
            return;
        }
        // Set aside byte for byte, with the WAL the player had and no other; its
        // values carried over only from a file SQLite reads but will not write,
        // or one with rows the game cannot hold beside good ones.
        if (readBytes(aside) != db) std::abort();
        const fs::path asideWal = fs::path(aside) += "-wal";
        if (wal.empty() ? fs::exists(asideWal) : readBytes(asideWal) != wal) std::abort();
        if (!store->entries().empty() && lastError.find("reading only") == std::string::npos &&
            lastError.find("not a 32-bit integer under a text key") == std::string::npos)
            std::abort();
        if (fs::exists(folder.path() / "prefs.db.new")) std::abort(); // no half-built store left behind
    }
    const std::int32_t cash = store->readInt("Cash");
    const std::int32_t next = cash == 7 ? 8 : 7;
    store->writeInt("Cash", next);
    store->endFrame();
    if (store->readInt("Cash") != next || !store->contains("Cash")) std::abort();
}

} // namespace store_fuzz
