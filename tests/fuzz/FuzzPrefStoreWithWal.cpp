// The store's file and its WAL together, as a kill leaves them: any pair of
// bytes must give a working store. The input's first four bytes (little-endian)
// say how many of the rest are "prefs.db"; what follows is "prefs.db-wal"
// (none when empty). The pair is used as it stands, or set aside byte for byte,
// both files, with one error line and a new store started.
#include "engine/Log.h"
#include "engine/PrefStore.h"

#include <unistd.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "fuzz-prefstore-wal-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path setAside(const fs::path& folder) {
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return -1; // not a pair: keep it out of the corpus
    const std::size_t asked =
        std::size_t{data[0]} | std::size_t{data[1]} << 8 | std::size_t{data[2]} << 16 | std::size_t{data[3]} << 24;
    const std::size_t dbSize = std::min(asked, size - 4);
    const std::string db(reinterpret_cast<const char*>(data) + 4, dbSize);
    const std::string wal(reinterpret_cast<const char*>(data) + 4 + dbSize, size - 4 - dbSize);

    const ScratchFolder folder;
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
    {
        const auto store = engine::PrefStore::open(folder.path(), log); // may not throw for any content
        if (errors > 1) std::abort();
        if (errors == 1) {
            const fs::path aside = setAside(folder.path());
            if (aside.empty()) {
                if (lastError.find("will not be saved") == std::string::npos) std::abort();
            } else {
                if (readBytes(aside) != db) std::abort();
                const fs::path asideWal = fs::path(aside) += "-wal";
                if (wal.empty() ? fs::exists(asideWal) : readBytes(asideWal) != wal) std::abort();
                if (!store->entries().empty() && lastError.find("reading only") == std::string::npos) std::abort();
            }
        }
        const std::int32_t cash = store->readInt("Cash");
        const std::int32_t next = cash == 7 ? 8 : 7;
        store->writeInt("Cash", next);
        store->endFrame();
        if (store->readInt("Cash") != next || !store->contains("Cash")) std::abort();
    }
    return 0;
}
