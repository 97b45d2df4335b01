// Any bytes found as "prefs.db" must give a working store: the file is used
// as it stands, or set aside unchanged with one error line and a new store
// started (empty, or with the values of a file SQLite reads but will not
// write). Each input gets a fresh folder; the store is opened, read, written,
// ends a frame and is closed, and the folder removed.
#include "engine/Log.h"
#include "engine/PrefStore.h"

#include <unistd.h>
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
        std::string pattern = (fs::temp_directory_path() / "fuzz-prefstore-XXXXXX").string();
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

// The one file beside prefs.db that is not a companion of it: where it was set aside.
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
    const ScratchFolder folder;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(folder.path() / "prefs.db", std::ios::binary) << bytes;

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
            // Set aside byte for byte; its values carried over only from a file SQLite reads but will not write.
            const fs::path aside = setAside(folder.path());
            if (aside.empty()) {
                // Read but not written: the file stays as it was, and the game says so.
                if (lastError.find("will not be saved") == std::string::npos ||
                    readBytes(folder.path() / "prefs.db") != bytes)
                    std::abort();
                return 0;
            }
            if (readBytes(aside) != bytes) std::abort();
            if (!store->entries().empty() && lastError.find("reading only") == std::string::npos) std::abort();
            if (fs::exists(fs::path(aside) += "-wal")) std::abort(); // a WAL the file never had
        }
        const std::int32_t cash = store->readInt("Cash");
        const std::int32_t next = cash == 7 ? 8 : 7;
        store->writeInt("Cash", next);
        store->endFrame();
        if (store->readInt("Cash") != next || !store->contains("Cash")) std::abort();
    }
    return 0;
}
