// Checkpoints run beside the frames: no commit of the main thread syncs the
// disk, not even the first one after a checkpoint, and what the frames wrote
// still reaches the database file and a later run.
#include "CountingVfs.h"
#include "StoreTestSupport.h"
#include "engine/PrefStore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>

namespace {

using engine::PrefStore;
using store_test::LogRecorder;
using store_test::TempFolder;

TEST(PrefStoreCheckpoint, NoFrameSyncsTheDiskWhileCheckpointsRunBeside) {
    test_support::CountingVfs syncs;
    const TempFolder folder;
    LogRecorder recorder;
    {
        const auto store = PrefStore::open(folder.path(), recorder.log);
        syncs.reset(); // opening writes the log's header and may sync it: start-up, not a frame
        // Scene loads every 50 frames, each with a checkpoint, and writes every
        // frame: every commit after a checkpoint is the one that would restart the log.
        const auto play = [&](int from, int to) {
            for (int frame = from; frame <= to; ++frame) {
                store->writeInt("frame", frame);
                store->writeInt(fmt::format("k{}", frame % 40), frame);
                store->endFrame();
                if (frame % 50 == 0) store->checkpoint();
                if (frame % 300 == 0) store->awaitCheckpoint(); // now and then one that has caught up
            }
        };
        play(1, 950); // a log shorter than the restart bound, as in any one sitting of the game
        EXPECT_EQ(syncs.onOwnerThread(), 0);
        store->awaitCheckpoint();
        EXPECT_GT(syncs.onOtherThreads(), 0) << "the checkpoints ran";

        // Far beyond it: the log is restarted about once per 1,000 committing
        // frames, by that frame's commit, and stays near 4 MB.
        play(951, 3500);
        EXPECT_GE(syncs.onOwnerThread(), 1);
        EXPECT_LE(syncs.onOwnerThread(), 2 * 3);
        EXPECT_LT(std::filesystem::file_size(folder / "prefs.db-wal"), 6'000'000u);
    }
    const auto reopened = PrefStore::open(folder.path(), recorder.log);
    EXPECT_EQ(reopened->readInt("frame"), 3500);
    EXPECT_EQ(reopened->readInt("k0"), 3480);
    EXPECT_TRUE(recorder.errors.empty()) << ::testing::PrintToString(recorder.errors);
}

TEST(PrefStoreCheckpoint, ASecondStoreOnTheSameFolderIsRefusedWhileTheFirstIsOpen) {
    const TempFolder folder;
    LogRecorder recorder;
    const auto first = PrefStore::open(folder.path(), recorder.log);
    first->writeInt("Cash", 5);
    first->endFrame();
    const auto begin = std::chrono::steady_clock::now();
    try {
        PrefStore::open(folder.path(), recorder.log);
        FAIL() << "a second store opened";
    } catch (const engine::FolderInUse& e) {
        // The holder is named where the system keeps a table of locks.
        const std::string holder = std::filesystem::exists("/proc/locks") ? fmt::format(" (process {})", getpid()) : "";
        EXPECT_NE(std::string(e.what()).find("is in use by another running game" + holder), std::string::npos)
            << e.what();
    }
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(900)) << "it waited a second";
    EXPECT_EQ(first->readInt("Cash"), 5);
}

} // namespace
