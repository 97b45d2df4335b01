// A store that can be read but not written: one SQLite will only open for
// reading is set aside with its values carried into a new store; one in a place
// the player cannot write is read as it stands and never called damaged.
#include "StoreTestSupport.h"
#include "engine/PrefStore.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <functional>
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

// Runs `checks` in a child process as a user the permissions hold for (root
// ignores them, so the child becomes nobody); the child's exit status is the
// number of the first check that failed, 0 when all held.
int runAsPlayer(const std::function<int()>& checks) {
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        try {
            _exit(checks());
        } catch (...) {
            _exit(99);
        }
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(PrefStoreUnwritable, FileSqliteOpensOnlyForReadingIsSetAsideWithItsValuesCarriedOver) {
    const TempFolder folder;
    {
        const engine::Log log;
        const auto store = PrefStore::open(folder.path(), log);
        store->writeInt("LevelCompleted", 9);
        store->writeInt("Cash", 4200);
    }
    // The header's write version: a writer newer than any SQLite knows.
    std::string bytes = readBytes(folder / "prefs.db");
    bytes[18] = 3;
    writeBytes(folder / "prefs.db", bytes);

    LogRecorder recorder;
    {
        const auto store = PrefStore::open(folder.path(), recorder.log);
        EXPECT_EQ(store->readInt("LevelCompleted"), 9);
        EXPECT_EQ(store->readInt("Cash"), 4200);
        store->writeInt("LevelCompleted", 10);
        for (int frame = 0; frame < 3; ++frame) store->endFrame();
    }
    ASSERT_EQ(recorder.errors.size(), 1u) << "set aside once, never a failing commit every frame";
    EXPECT_NE(recorder.errors.front().find("reading only"), std::string::npos) << recorder.errors.front();
    EXPECT_NE(recorder.errors.front().find("with its 2 values"), std::string::npos) << recorder.errors.front();

    const auto files = filesIn(folder.path());
    const std::string aside = asideStore(files);
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(files.at(aside), bytes) << "set aside as the player had it";
    EXPECT_EQ(files.count(aside + "-wal"), 0u);

    const auto reopened = PrefStore::open(folder.path(), recorder.log);
    EXPECT_EQ(reopened->readInt("LevelCompleted"), 10);
    EXPECT_EQ(reopened->readInt("Cash"), 4200);
    EXPECT_EQ(recorder.errors.size(), 1u);
}

// A kill leaves the store's WAL without SQLite's index beside it; then the folder
// becomes one the player cannot write, where SQLite can build no index either.
TEST(PrefStoreUnwritable, ReadOnlyFolderAfterAKillShowsTheStoredValues) {
    const TempFolder folder;
    const pid_t killed = fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        try {
            const engine::Log log;
            const auto store = PrefStore::open(folder.path(), log);
            store->writeInt("LevelCompleted", 9);
            store->writeInt("buy2", 1);
            store->endFrame();
            _exit(0); // as if killed: nothing closes the store
        } catch (...) {
            _exit(1);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(fs::exists(folder / "prefs.db-wal"));
    // Without its index: as a store that kept it in memory leaves the WAL (an
    // older build, or one on a full disk), the case where SQLite cannot read the
    // file in place at all.
    fs::remove(folder / "prefs.db-shm");

    const auto before = filesIn(folder.path());
    constexpr fs::perms kReadable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    constexpr fs::perms kSearchable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    for (const auto& [name, content] : before) fs::permissions(folder / name, kReadable);
    fs::permissions(folder.path(), kReadable | kSearchable);

    const int failed = runAsPlayer([&] {
        LogRecorder recorder;
        const auto store = PrefStore::open(folder.path(), recorder.log);
        if (store->readInt("LevelCompleted") != 9 || store->readInt("buy2") != 1) return 1;
        if (recorder.errors.size() != 1) return 2;
        if (recorder.errors.front().find("progress will not be saved") == std::string::npos) return 3;
        if (recorder.errors.front().find("damaged") != std::string::npos) return 4;
        store->writeInt("LevelCompleted", 10);
        for (int frame = 0; frame < 5; ++frame) store->endFrame();
        if (store->readInt("LevelCompleted") != 10) return 5; // played on from memory
        if (recorder.errors.size() != 1) return 6;            // said once, not every frame
        return 0;
    });
    EXPECT_EQ(failed, 0) << "the child's check number " << failed << " failed";
    EXPECT_EQ(filesIn(folder.path()), before) << "the player's files are only read";
}

// Found by fuzzing: a byte changed in a key's text repeats the key, which the
// integrity check lets through; carrying the values over must not fail on it.
TEST(PrefStoreUnwritable, RepeatedKeyIsCarriedOverOnce) {
    const TempFolder folder;
    {
        const engine::Log log;
        const auto store = PrefStore::open(folder.path(), log);
        store->writeInt("car4", 1);
        store->writeInt("car5", 0);
    }
    std::string bytes = readBytes(folder / "prefs.db");
    const auto at = bytes.find("car5");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 3] = '4';
    bytes[18] = 3;
    writeBytes(folder / "prefs.db", bytes);

    LogRecorder recorder;
    const auto store = PrefStore::open(folder.path(), recorder.log);
    EXPECT_EQ(recorder.errors.size(), 1u);
    EXPECT_EQ(store->readInt("car4"), 1) << "the first of the two counts";
    EXPECT_EQ(store->entries().size(), 1u);
}

} // namespace
