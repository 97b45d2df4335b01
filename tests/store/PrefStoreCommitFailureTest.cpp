// A commit that fails keeps the values in memory, reports once per failing
// spell, retries every frame and loses nothing that was committed before.
#include "StoreTestSupport.h"
#include "engine/PrefStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;
using store_test::LogRecorder;
using store_test::TempFolder;

// A full disk, made with a file-size limit so that it works for root too. It runs
// in a child process, whose limit cannot disturb the test framework's own files;
// the child reports the first check that failed in its exit status.
TEST(PrefStoreCommitFailure, FullDiskKeepsValuesReportsOnceAndRetriesUntilSaved) {
    const TempFolder folder;
    constexpr int kFrames = 40;
    const auto keyOf = [](int frame) { return std::string(1500, 'k') + std::to_string(frame); };

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const auto check = [](bool holds, int code) {
            if (!holds) _exit(code);
        };
        signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG instead of killing
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t unlimited = limit.rlim_cur;
        const auto limitFileSize = [&](rlim_t bytes) {
            limit.rlim_cur = bytes;
            check(setrlimit(RLIMIT_FSIZE, &limit) == 0, 10);
        };
        const auto walSize = [&] { return static_cast<rlim_t>(fs::file_size(folder / "prefs.db-wal")); };

        LogRecorder recorder;
        const auto store = PrefStore::open(folder.path(), recorder.log);
        store->writeInt("Cash", 1);
        store->endFrame();

        // A first spell: a few frames fit, then every commit fails.
        limitFileSize(walSize() + 16384);
        for (int frame = 0; frame < kFrames; ++frame) {
            store->writeInt(keyOf(frame), frame);
            store->writeInt("Cash", 100 + frame);
            store->endFrame();
        }
        check(recorder.errors.size() == 1, 11);
        check(store->readInt("Cash") == 100 + kFrames - 1, 12);
        for (int frame = 0; frame < kFrames; ++frame) check(store->readInt(keyOf(frame)) == frame, 13);

        limitFileSize(unlimited);
        store->endFrame();
        check(recorder.errors.size() == 1, 14);

        // A second spell is reported again.
        limitFileSize(walSize());
        store->writeInt("Cash", 500);
        store->endFrame();
        check(recorder.errors.size() == 2, 15);
        limitFileSize(unlimited);
        store->endFrame();
        _exit(0); // as if killed: only what endFrame() committed counts
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the child's check number " << WEXITSTATUS(status) << " failed";

    LogRecorder recorder;
    const auto store = PrefStore::open(folder.path(), recorder.log);
    EXPECT_TRUE(recorder.errors.empty());
    EXPECT_EQ(store->readInt("Cash"), 500);
    for (int frame = 0; frame < kFrames; ++frame) EXPECT_EQ(store->readInt(keyOf(frame)), frame) << frame;
}

struct ReadOnlyCase {
    const char* name;
    bool folder; // the folder read-only, or only the file
};

void readOnlyPlaceStillServesItsValues() {
    for (const ReadOnlyCase& c : {ReadOnlyCase{"read-only folder", true}, ReadOnlyCase{"read-only file", false}}) {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        LogRecorder recorder;
        PrefStore::open(folder.path(), recorder.log)->writeInt("Cash", 500);
        const fs::path locked = c.folder ? folder.path() : folder / "prefs.db";
        fs::permissions(locked, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        {
            const auto store = PrefStore::open(folder.path(), recorder.log);
            EXPECT_EQ(store->readInt("Cash"), 500);
            EXPECT_TRUE(recorder.errors.empty());
            store->writeInt("Cash", 600);
            for (int frame = 0; frame < 5; ++frame) store->endFrame();
            EXPECT_EQ(store->readInt("Cash"), 600);
            EXPECT_EQ(recorder.errors.size(), 1u);
        }
        fs::permissions(locked, fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(PrefStore::open(folder.path(), recorder.log)->readInt("Cash"), 500);
    }
}

// As a user the permissions hold for: root writes whatever they say.
TEST(PrefStoreCommitFailure, ReadOnlyPlaceStillServesItsValues) {
    EXPECT_EQ(store_test::inChild([] { readOnlyPlaceStillServesItsValues(); }, true), 0);
}

// Another connection holding the file's write lock (a backup tool, a second
// copy of the game that got past the folder lock) makes a commit fail with the
// transaction still open; once the lock goes, the next frame saves everything.
TEST(PrefStoreCommitFailure, AWriterHoldingTheFileDelaysTheSaveOnly) {
    const TempFolder folder;
    LogRecorder recorder;
    {
        const auto store = PrefStore::open(folder.path(), recorder.log);
        store->writeInt("Cash", 1);
        store->endFrame();

        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open((folder / "prefs.db").string().c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        store->writeInt("Cash", 2);
        store->endFrame();
        EXPECT_EQ(recorder.errors.size(), 1u) << "the held lock is reported";
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);

        store->endFrame();
        store->writeInt("LevelCompleted", 3);
        store->endFrame();
        EXPECT_EQ(recorder.errors.size(), 1u);
    }
    const auto store = PrefStore::open(folder.path(), recorder.log);
    EXPECT_EQ(store->readInt("Cash"), 2);
    EXPECT_EQ(store->readInt("LevelCompleted"), 3);
    EXPECT_EQ(recorder.errors.size(), 1u);
}

// A failure inside the transaction, after BEGIN, leaves it open (here a
// trigger another program put in the file refuses the write while its gate
// table has a row): the store rolls it back, so that once the cause goes the
// next frame's commit saves everything.
TEST(PrefStoreCommitFailure, AFailureInsideTheTransactionIsRolledBackForTheNextTry) {
    const TempFolder folder;
    LogRecorder recorder;
    {
        const auto store = PrefStore::open(folder.path(), recorder.log);
        store->writeInt("Cash", 1);
        store->endFrame();
        const auto other = [&](const char* sql) { store_test::runSql(folder / "prefs.db", sql); };
        other(
            "CREATE TABLE gate(x); INSERT INTO gate VALUES(1);"
            "CREATE TRIGGER held BEFORE UPDATE ON prefs WHEN EXISTS (SELECT 1 FROM gate)"
            " BEGIN SELECT RAISE(ABORT, 'held'); END;");
        store->writeInt("Cash", 2);
        store->endFrame();
        EXPECT_EQ(recorder.errors.size(), 1u) << "the refused write is reported";
        other("DELETE FROM gate;");
        store->endFrame();
        EXPECT_EQ(recorder.errors.size(), 1u);
        other("DROP TRIGGER held; DROP TABLE gate;"); // a file of the game's own shape again
    }
    const auto store = PrefStore::open(folder.path(), recorder.log);
    EXPECT_EQ(store->readInt("Cash"), 2);
}

} // namespace
