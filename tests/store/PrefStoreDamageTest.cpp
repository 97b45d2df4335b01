// A file that is not a usable store is set aside byte for byte, an empty store
// takes its place and exactly one error line names both files.
#include "StoreTestSupport.h"
#include "engine/PrefStore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>
#include <algorithm>
#include <functional>

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;
using store_test::LogRecorder;
using store_test::readBytes;
using store_test::TempFolder;
using store_test::writeBytes;

using store_test::runSql;

// A store of ours, closed cleanly, with `keys` entries whose long names fill several pages.
void makeStore(const fs::path& folder, int keys) {
    // No endFrame() is called: the writes are saved when the store closes on return, and only then
    // may a case alter the file. The log is declared first so that it outlives the store.
    const engine::Log log;
    const auto store = PrefStore::open(folder, log);
    for (int i = 0; i < keys; ++i) store->writeInt(fmt::format("a rather long key to fill pages {}", i), i);
}

// Turns each pair of hex digits into one byte, so "53" becomes the single byte 0x53. A last digit
// without a partner is dropped, and a pair that does not start with a hex digit makes stoi throw.
std::string fromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// One way to spoil a store. make gets an empty folder and must leave a prefs.db in it, because the
// test reads that file before opening the store; a prefs.db-wal beside it is optional.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path& folder)> make;
};

const std::vector<DamageCase> kDamage = {
    {"garbage bytes",
     [](const fs::path& folder) {
         // The sentence has 24 characters, so the loop stops after 171 copies, at 4104 bytes.
         std::string text;
         while (text.size() < 4096) text += "this is not a database. ";
         writeBytes(folder / "prefs.db", text);
         writeBytes(folder / "prefs.db-wal", "neither is this");
     }},
    {"another application's database",
     [](const fs::path& folder) { runSql(folder / "prefs.db", "CREATE TABLE scores(name TEXT, points REAL);"); }},
    {"another format version",
     [](const fs::path& folder) {
         makeStore(folder, 3);
         // Everything but the version stays valid, so the number alone must be enough to refuse
         // the file.
         runSql(folder / "prefs.db", "PRAGMA user_version = 2;");
     }},
    {"other columns",
     [](const fs::path& folder) {
         // The version is set to 1 so that it does not give the file away as the 2 above does; the
         // TEXT value column has to.
         runSql(folder / "prefs.db",
                "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT) WITHOUT ROWID;"
                "PRAGMA user_version = 1;");
     }},
    // SQLite answers a plain error, not "corrupt", for a schema format it does not know.
    {"schema format SQLite does not know",
     [](const fs::path& folder) {
         makeStore(folder, 3);
         const auto file = folder / "prefs.db";
         std::string bytes = readBytes(file);
         // The number is stored big-endian, so these bytes mean 5, one above the highest format
         // SQLite defines. The explicit length is needed because the text starts with a zero byte
         // and would otherwise end there.
         bytes.replace(44, 4, std::string("\0\0\0\x05", 4)); // the header's schema format number
         writeBytes(file, bytes);
     }},
    // Shorter than its page, so SQLite takes it for an empty database; its header asks for WAL.
    {"a header shorter than a page",
     [](const fs::path& folder) {
         writeBytes(folder / "prefs.db", fromHex("53514c69746520666f726d61742033001000010000402020000000020000000200"
                                                 "000000ffffffbb0000000000000000010d00000000000000000000000000003200"
                                                 "0002012e63010d0000000000000000000000000000000000000032000002012e63"
                                                 "010d00"));
     }},
    {"an empty file with a write-ahead log",
     [](const fs::path& folder) {
         // An empty prefs.db on its own counts as a fresh store, as EmptyFileIsAFreshStore shows;
         // the log beside it is what makes this pair damage.
         writeBytes(folder / "prefs.db", "");
         writeBytes(folder / "prefs.db-wal", std::string(32, 'w'));
     }},
    // SQLite deletes a WAL beside a file this short while reading it (found by fuzzing the pair).
    {"a byte with a write-ahead log",
     [](const fs::path& folder) {
         // Built from a count and a character, since a literal holding just a zero byte would give
         // an empty string.
         writeBytes(folder / "prefs.db", std::string(1, '\0'));
         writeBytes(folder / "prefs.db-wal", std::string("\0\0\x04\0\0", 5));
     }},
    {"truncated database",
     [](const fs::path& folder) {
         // Enough entries for many pages, so that cutting the file in half loses pages and not
         // just unused space.
         makeStore(folder, 400);
         const auto file = folder / "prefs.db";
         fs::resize_file(file, fs::file_size(file) / 2);
     }},
};

// The files set aside in `folder` (without their companions), sorted.
std::vector<fs::path> setAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // A damaged store may bring its companion files along under the same prefix; leaving them
        // out makes one damaged store count as one result.
        if (name.rfind("prefs.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos && name.find("-journal") == std::string::npos)
            found.push_back(entry.path());
    }
    // Directory order is unspecified, and the damage test compares two listings with each other.
    std::sort(found.begin(), found.end());
    return found;
}

// The quotes belong to the search: without them prefs.db would also be found inside the longer
// name prefs.db.damaged-..., and a line naming only the file set aside would pass for one naming
// both.
bool names(const std::string& line, const fs::path& file) {
    return line.find('"' + file.string() + '"') != std::string::npos;
}

TEST(PrefStoreDamage, BadFileIsSetAsideAndAnEmptyStoreStarts) {
    for (const DamageCase& c : kDamage) {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        c.make(folder.path());
        // The bytes must be read before the store is opened, because opening moves the file away
        // and puts a new one in its place.
        const std::string original = readBytes(folder / "prefs.db");
        const bool hadWal = fs::exists(folder / "prefs.db-wal");
        const std::string originalWal = hadWal ? readBytes(folder / "prefs.db-wal") : "";

        LogRecorder recorder;
        {
            // The inner scope closes this store, which saves Cash and frees the folder for the
            // second open below.
            const auto store = PrefStore::open(folder.path(), recorder.log);
            EXPECT_TRUE(store->entries().empty());
            store->writeInt("Cash", 300);
        }
        ASSERT_EQ(recorder.errors.size(), 1u);
        const std::string& line = recorder.errors.front();
        const auto aside = setAside(folder.path());
        ASSERT_EQ(aside.size(), 1u) << line;
        EXPECT_TRUE(names(line, folder / "prefs.db")) << line;
        EXPECT_TRUE(names(line, aside.front())) << line;
        EXPECT_EQ(readBytes(aside.front()), original);
        if (hadWal) {
            // += appends to the file name itself, where / would add a folder level. It works on a
            // temporary copy, so the entry in aside keeps its name for the comparison further
            // down.
            EXPECT_EQ(readBytes(fs::path(aside.front()) += "-wal"), originalWal);
        } else {
            EXPECT_FALSE(fs::exists(fs::path(aside.front()) += "-wal")) << "a WAL the player never had";
        }

        // The new store works and the bad file stays where the line said.
        EXPECT_EQ(PrefStore::open(folder.path(), recorder.log)->readInt("Cash"), 300);
        // The recorder is the same one as before, so a count still at 1 means that reopening
        // reported nothing new.
        EXPECT_EQ(recorder.errors.size(), 1u);
        EXPECT_EQ(setAside(folder.path()), aside);
    }
}

TEST(PrefStoreDamage, SecondDamageInTheSameSecondGetsItsOwnName) {
    const TempFolder folder;
    LogRecorder recorder;
    for (int i = 0; i < 2; ++i) {
        // The second round overwrites the empty store that the first round left behind. Each store
        // is a temporary and closes at the end of its statement.
        writeBytes(folder / "prefs.db", std::string(1000, 'x'));
        PrefStore::open(folder.path(), recorder.log);
    }
    ASSERT_EQ(recorder.errors.size(), 2u);
    const auto aside = setAside(folder.path());
    ASSERT_EQ(aside.size(), 2u);
    // Each line names one of the two, and not the same one.
    for (const std::string& line : recorder.errors) EXPECT_NE(names(line, aside[0]), names(line, aside[1])) << line;
    // Comparing two bools with NE works as an exclusive or: exactly one of the two lines names the
    // first file, so the other names the second.
    EXPECT_NE(names(recorder.errors[0], aside[0]), names(recorder.errors[1], aside[0]));
}

// An empty file is what SQLite itself leaves when killed before its first write.
TEST(PrefStoreDamage, EmptyFileIsAFreshStore) {
    const TempFolder folder;
    writeBytes(folder / "prefs.db", "");
    LogRecorder recorder;
    // The temporary store closes at the semicolon, which saves the write and lets the next line
    // open the same folder.
    PrefStore::open(folder.path(), recorder.log)->writeInt("Cash", 1);
    EXPECT_EQ(PrefStore::open(folder.path(), recorder.log)->readInt("Cash"), 1);
    EXPECT_TRUE(recorder.errors.empty());
    EXPECT_TRUE(setAside(folder.path()).empty());
}

// As a user the permissions hold for: root reads files whatever they say.
TEST(PrefStoreDamage, UnreadableFileIsSetAside) {
    EXPECT_EQ(store_test::inChild(
                  [] {
                      const TempFolder folder;
                      makeStore(folder.path(), 3);
                      fs::permissions(folder / "prefs.db", fs::perms::none);
                      LogRecorder recorder;
                      EXPECT_TRUE(PrefStore::open(folder.path(), recorder.log)->entries().empty());
                      ASSERT_EQ(recorder.errors.size(), 1u);
                      const auto aside = setAside(folder.path());
                      ASSERT_EQ(aside.size(), 1u);
                      EXPECT_TRUE(names(recorder.errors.front(), aside.front())) << recorder.errors.front();
                  },
                  true),
              0);
}

// With no folder to work in, nothing can be set aside and no empty store can start, so the caller
// gets an exception. The two cases are a path that is itself a file and a path below a file, which
// cannot be created.
TEST(PrefStoreDamage, UnusableFolderThrows) {
    const TempFolder folder;
    writeBytes(folder / "file", "a file where the folder should be");
    LogRecorder recorder;
    EXPECT_THROW(PrefStore::open(folder / "file", recorder.log), std::runtime_error);
    EXPECT_THROW(PrefStore::open(folder / "file" / "below", recorder.log), std::runtime_error);
}

} // namespace
