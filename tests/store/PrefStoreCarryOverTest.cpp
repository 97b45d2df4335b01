// Values carried from a file the store cannot keep into a new store: the new
// store is whole on disk before the old file leaves its name, so no kill and no
// full disk loses them; a wrongly typed value costs only itself.
#include "CountingVfs.h"
#include "StoreTestSupport.h"
#include "engine/PrefStore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;
using store_test::asideStore;
using store_test::filesIn;
using store_test::LogRecorder;
using store_test::readBytes;
using store_test::TempFolder;
using store_test::writeBytes;

// A store with a player's progress, then marked as written by a newer SQLite
// (the header's write version), which this one reads but will not write.
std::string makeReadOnlyFormatStore(const fs::path& folder) {
    {
        const engine::Log log;
        const auto store = PrefStore::open(folder, log);
        store->writeInt("LevelCompleted", 9);
        store->writeInt("Cash", 4200);
    }
    std::string bytes = readBytes(folder / "prefs.db");
    bytes[18] = 3;
    writeBytes(folder / "prefs.db", bytes);
    return bytes;
}

// A kill at each of the carry-over's file openings, writes and syncs in turn:
// the next start always finds the values, in the old file or in the new store.
TEST(PrefStoreCarryOver, AKillAtAnyMomentLosesNoValue) {
    int kills = 0;
    for (long at = 1;; ++at) {
        SCOPED_TRACE(fmt::format("killed at file event {}", at));
        const TempFolder folder;
        makeReadOnlyFormatStore(folder.path());
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            test_support::CountingVfs vfs;
            vfs.killAt(at);
            const engine::Log log;
            PrefStore::open(folder.path(), log);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
        LogRecorder recorder;
        const auto store = PrefStore::open(folder.path(), recorder.log);
        EXPECT_EQ(store->readInt("LevelCompleted"), 9) << ::testing::PrintToString(recorder.errors);
        EXPECT_EQ(store->readInt("Cash"), 4200);
        EXPECT_FALSE(fs::exists(folder / "prefs.db.new")) << "a kill's leftovers are cleared";
        if (!killed) break;
        ++kills;
        ASSERT_LT(at, 1000);
    }
    EXPECT_GT(kills, 5);
}

// No room for a new store: the old file stays where it is, exactly as it was,
// and is played from memory with one line; the next start with room carries it.
TEST(PrefStoreCarryOver, NoRoomForTheNewStoreKeepsTheOldFileInPlace) {
    const TempFolder folder;
    const std::string bytes = makeReadOnlyFormatStore(folder.path());
    const auto before = filesIn(folder.path());
    EXPECT_EQ(store_test::inChild([&] {
                  signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG instead of killing
                  rlimit limit{};
                  getrlimit(RLIMIT_FSIZE, &limit);
                  limit.rlim_cur = 0;
                  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
                  LogRecorder recorder;
                  const auto store = PrefStore::open(folder.path(), recorder.log);
                  EXPECT_EQ(store->readInt("LevelCompleted"), 9);
                  EXPECT_EQ(store->readInt("Cash"), 4200);
                  ASSERT_EQ(recorder.errors.size(), 1u);
                  EXPECT_NE(recorder.errors[0].find("can be read but not written"), std::string::npos)
                      << recorder.errors[0];
                  EXPECT_NE(recorder.errors[0].find("progress will not be saved"), std::string::npos);
                  store->writeInt("LevelCompleted", 10);
                  store->endFrame();
                  EXPECT_EQ(store->unsaved().size(), 1u) << "what this run could not keep is known";
              }),
              0);
    EXPECT_EQ(filesIn(folder.path()), before) << "the old file where it was, nothing beside it";

    LogRecorder recorder;
    const auto store = PrefStore::open(folder.path(), recorder.log);
    EXPECT_EQ(store->readInt("LevelCompleted"), 9);
    EXPECT_EQ(store->readInt("Cash"), 4200);
    EXPECT_EQ(recorder.errors.size(), 1u);
}

using store_test::runSql;

struct TypeCase {
    const char* name;
    const char* insert; // the row another program wrote
    const char* named;  // what the line names
};

// Another program wrote one row the game cannot hold: that row alone is left
// behind (in the file set aside as found), every other value is kept.
TEST(PrefStoreCarryOver, AWronglyTypedValueCostsOnlyItself) {
    for (const TypeCase& c : {
             TypeCase{"a real", "INSERT INTO prefs VALUES('Cash', 1.5)", "the value of \"Cash\""},
             TypeCase{"a text", "INSERT INTO prefs VALUES('Cash', 'lots')", "the value of \"Cash\""},
             TypeCase{"a blob", "INSERT INTO prefs VALUES('Cash', x'01')", "the value of \"Cash\""},
             TypeCase{"beyond 32 bits", "INSERT INTO prefs VALUES('Cash', 1099511627776)", "the value of \"Cash\""},
             TypeCase{"a key stored as a blob", "INSERT INTO prefs VALUES(CAST('Cash' AS BLOB), 5)",
                      "a key stored as bytes (\"Cash\")"},
         }) {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        {
            const engine::Log log;
            const auto store = PrefStore::open(folder.path(), log);
            store->writeInt("LevelCompleted", 9);
            store->writeInt("car2", 1);
        }
        runSql(folder / "prefs.db", c.insert);
        const std::string original = readBytes(folder / "prefs.db");

        LogRecorder recorder;
        {
            const auto store = PrefStore::open(folder.path(), recorder.log);
            EXPECT_EQ(store->readInt("LevelCompleted"), 9);
            EXPECT_EQ(store->readInt("car2"), 1);
            EXPECT_FALSE(store->contains("Cash"));
            store->writeInt("Cash", 300);
        }
        ASSERT_EQ(recorder.errors.size(), 1u);
        EXPECT_NE(recorder.errors[0].find(c.named), std::string::npos) << recorder.errors[0];
        EXPECT_NE(recorder.errors[0].find("with its 2 values"), std::string::npos) << recorder.errors[0];
        const std::string aside = asideStore(filesIn(folder.path()));
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(readBytes(folder / aside), original) << "what could not be read is kept as it was";

        const auto reopened = PrefStore::open(folder.path(), recorder.log);
        EXPECT_EQ(reopened->readInt("Cash"), 300);
        EXPECT_EQ(reopened->readInt("LevelCompleted"), 9);
        EXPECT_EQ(recorder.errors.size(), 1u);
    }
}

// A named pipe or a folder in the store's place (or its log's) would block the
// opening for ever or fail later: refused before anything opens it.
TEST(PrefStoreCarryOver, AnythingButARegularFileIsRefusedUnopened) {
    {
        const TempFolder probe;
        // The web runtime's file system either refuses or makes a plain file.
        if (mkfifo((probe / "pipe").c_str(), 0600) != 0)
            GTEST_SKIP() << "this file system makes no named pipes: " << std::strerror(errno);
        if (fs::status(probe / "pipe").type() != fs::file_type::fifo)
            GTEST_SKIP() << "this file system makes a plain file for a named pipe";
    }
    for (const char* name : {"prefs.db", "prefs.db-wal"}) {
        for (const bool pipe : {true, false}) {
            SCOPED_TRACE(fmt::format("{} as a {}", name, pipe ? "named pipe" : "folder"));
            const TempFolder folder;
            if (pipe)
                ASSERT_EQ(mkfifo((folder / name).c_str(), 0600), 0);
            else
                fs::create_directory(folder / name);
            LogRecorder recorder;
            try {
                PrefStore::open(folder.path(), recorder.log);
                ADD_FAILURE() << "opened";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(
                    std::string(e.what()).find(fmt::format("\"{}\" is {}, not a regular file", (folder / name).string(),
                                                           pipe ? "a named pipe" : "a folder")),
                    std::string::npos)
                    << e.what();
            }
            EXPECT_TRUE(recorder.errors.empty());
            EXPECT_EQ(fs::status(folder / name).type(), pipe ? fs::file_type::fifo : fs::file_type::directory);
        }
    }
}

// SQLite opens no path longer than its limit: said as it is, not blamed on the file.
TEST(PrefStoreCarryOver, AFolderPathTooLongForSqliteIsSaidOnce) {
    const TempFolder folder;
    fs::path deep = folder.path();
    const auto limit = static_cast<std::size_t>(sqlite3_vfs_find(nullptr)->mxPathname);
    while (deep.string().size() < limit) deep /= std::string(60, 'd');
    fs::create_directories(deep);
    LogRecorder recorder;
    try {
        PrefStore::open(deep, recorder.log);
        ADD_FAILURE() << "opened";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("its path is"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("SQLite opens none longer than"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(recorder.errors.empty());
    EXPECT_TRUE(fs::is_empty(deep)) << "nothing made there";
}

// Any spelling of the folder reads the same store: a leading "//" once made
// SQLite take the folder for a host name and the good store for a damaged one.
TEST(PrefStoreCarryOver, EverySpellingOfAReadOnlyFolderReadsItsStore) {
    EXPECT_EQ(store_test::inChild(
                  [] {
                      const TempFolder folder;
                      {
                          const engine::Log log;
                          PrefStore::open(folder.path(), log)->writeInt("LevelCompleted", 7);
                      }
                      fs::permissions(folder.path(), fs::perms::owner_write, fs::perm_options::remove);
                      for (const fs::path& spelled : {fs::path(fmt::format("/{}", folder.path().string())),
                                                      fs::path(fmt::format("{}//", folder.path().string())),
                                                      folder.path() / "." / ".." / folder.path().filename()}) {
                          SCOPED_TRACE(spelled.string());
                          LogRecorder recorder;
                          const auto store = PrefStore::open(spelled, recorder.log);
                          EXPECT_EQ(store->readInt("LevelCompleted"), 7);
                          EXPECT_TRUE(recorder.errors.empty()) << ::testing::PrintToString(recorder.errors);
                      }
                      fs::permissions(folder.path(), fs::perms::owner_write, fs::perm_options::add);
                  },
                  true),
              0);
}

} // namespace
