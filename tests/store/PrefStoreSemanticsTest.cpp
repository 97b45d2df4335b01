/*
 * Checks what a PrefStore answers for integers kept under string keys, and when its writes cost
 * disk work. One table of cases is played into a store in memory and into one on disk, which is
 * then reopened, and the same helper checks the answers each time. Writes can be read back at
 * once, are saved by endFrame() or by closing the store, and move from the WAL into the database
 * file at a checkpoint, which has to be awaited. The tests on disk declare their folder and
 * recorder before the store, so that both outlive it.
 */
#include "StoreTestSupport.h"
#include "engine/PrefStore.h"
#include "engine/Trace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using engine::PrefStore;
using store_test::LogRecorder;
using store_test::TempFolder;

// The writes are made in order and then only key is looked up. An absent key reads as 0, so
// contained is what tells it from a stored 0.
struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::int32_t>> writes;
    std::string key;
    bool contained;
    std::int32_t value;
};

const std::vector<Case> kCases = {
    {"absent key", {{"Cash", 5}}, "LevelCompleted", false, 0},
    {"zero is present", {{"Cash", 0}}, "Cash", true, 0},
    {"overwrite", {{"Cash", 100}, {"Cash", 600}}, "Cash", true, 600},
    {"case-sensitive", {{"Sound", 1}}, "sound", false, 0},
    {"prefix is another key", {{"car1", 1}}, "car", false, 0},
    {"longer key is another key", {{"FlagsBtn1", 1}}, "FlagsBtn10", false, 0},
    {"empty key", {{"", 7}}, "", true, 7},
    {"negative", {{"Cash", -1}}, "Cash", true, -1},
    {"int32 minimum",
     {{"Cash", std::numeric_limits<std::int32_t>::min()}},
     "Cash",
     true,
     std::numeric_limits<std::int32_t>::min()},
    {"int32 maximum",
     {{"Cash", std::numeric_limits<std::int32_t>::max()}},
     "Cash",
     true,
     std::numeric_limits<std::int32_t>::max()},
    {"non-ASCII key", {{"Fl\xC3\xA4gge", 3}}, "Fl\xC3\xA4gge", true, 3},
};

void expectCase(const PrefStore& store, const Case& c) {
    EXPECT_EQ(store.contains(c.key), c.contained);
    EXPECT_EQ(store.readInt(c.key), c.value);
}

TEST(PrefStoreSemantics, InMemory) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new store, so that a key written by one case cannot make another pass.
        const auto store = PrefStore::inMemory();
        for (const auto& [key, value] : c.writes) store->writeInt(key, value);
        expectCase(*store, c);
    }
}

TEST(PrefStoreSemantics, OnDiskBeforeAndAfterReopening) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        LogRecorder recorder;
        {
            const auto store = PrefStore::open(folder.path(), recorder.log);
            for (const auto& [key, value] : c.writes) store->writeInt(key, value);
            store->endFrame();
            expectCase(*store, c);
        }
        // The first store is closed by now, so these answers can come only from disk. The recorder
        // has listened to both opens.
        const auto reopened = PrefStore::open(folder.path(), recorder.log);
        expectCase(*reopened, c);
        EXPECT_EQ(recorder.errors, std::vector<std::string>{});
    }
}

TEST(PrefStoreSemantics, EntriesAreSortedByKeyBytes) {
    const auto store = PrefStore::inMemory();
    for (const char* key : {"car2", "Cash", "FlagsBtn10", "car1", "FlagsBtn2"}) store->writeInt(key, 1);
    store->writeInt("Cash", 100);
    // Keys are compared byte by byte: capitals come before small letters, and FlagsBtn10 comes
    // before FlagsBtn2 because 1 is less than 2. The second write to Cash replaces its value and
    // adds no entry.
    const std::vector<std::pair<std::string, std::int32_t>> expected = {
        {"Cash", 100}, {"FlagsBtn10", 1}, {"FlagsBtn2", 1}, {"car1", 1}, {"car2", 1}};
    EXPECT_EQ(store->entries(), expected);
}

TEST(PrefStoreSemantics, EveryWriteIsTracedEvenWhenUnchanged) {
    engine::Trace trace;
    std::vector<std::string> lines;
    // The sink stores its own copy of each text, since a string_view need not stay valid after the
    // call. The lines arrive as the writes happen, with no endFrame() in between.
    trace.setSink([&](std::string_view text) { lines.emplace_back(text); });
    const auto store = PrefStore::inMemory(&trace);
    store->writeInt("Cash", 100);
    store->writeInt("Cash", 100);
    store->writeInt("RateUs", -3);
    EXPECT_EQ(lines, (std::vector<std::string>{"pref Cash 100", "pref Cash 100", "pref RateUs -3"}));
}

TEST(PrefStoreSemantics, ClosingSavesWritesOfAnUnfinishedFrame) {
    const TempFolder folder;
    LogRecorder recorder;
    // The store is a temporary that closes at the semicolon, without any endFrame().
    PrefStore::open(folder.path(), recorder.log)->writeInt("Cash", 42);
    EXPECT_EQ(PrefStore::open(folder.path(), recorder.log)->readInt("Cash"), 42);
}

// A frame without changes must cost no disk work: the WAL would grow with every commit.
TEST(PrefStoreSemantics, IdleFramesAndUnchangedValuesCommitNothing) {
    const TempFolder folder;
    LogRecorder recorder;
    const auto store = PrefStore::open(folder.path(), recorder.log);
    store->writeInt("Cash", 1);
    store->endFrame();
    const auto wal = folder / "prefs.db-wal";
    // Taken after the first commit, so that the file exists and already holds what opening and
    // that commit wrote.
    const auto size = std::filesystem::file_size(wal);
    for (int frame = 0; frame < 10; ++frame) {
        store->writeInt("Cash", 1);
        store->endFrame();
    }
    EXPECT_EQ(std::filesystem::file_size(wal), size);
    // The counter-check: a changed value does make the file grow, so the equal size above is not
    // just a file that nothing reaches.
    store->writeInt("Cash", 2);
    store->endFrame();
    EXPECT_GT(std::filesystem::file_size(wal), size);
}

// The database file alone (without its WAL) shows what has been checkpointed.
TEST(PrefStoreSemantics, OnlyCheckpointFoldsTheWalIntoTheDatabase) {
    const TempFolder folder;
    LogRecorder recorder;
    const auto store = PrefStore::open(folder.path(), recorder.log);
    const auto snapshotOfDatabaseFile = [&] {
        // The copy goes to a folder of its own without the WAL. Opening the original folder would
        // take the WAL into account, and the store there is still open.
        const TempFolder copy;
        std::filesystem::copy_file(folder / "prefs.db", copy / "prefs.db");
        return PrefStore::open(copy.path(), recorder.log)->entries();
    };
    // More commits than SQLite's automatic checkpoint would allow (1,000 pages).
    for (int frame = 1; frame <= 1500; ++frame) {
        store->writeInt("frame", frame);
        store->endFrame();
    }
    EXPECT_TRUE(snapshotOfDatabaseFile().empty());
    store->checkpoint();
    store->awaitCheckpoint(); // it runs on the store's own thread
    EXPECT_EQ(snapshotOfDatabaseFile(), (std::vector<std::pair<std::string, std::int32_t>>{{"frame", 1500}}));
    // The recorder also served both snapshots, so the database file was a valid store even before
    // the checkpoint, only an empty one.
    EXPECT_TRUE(recorder.errors.empty());
}

} // namespace
