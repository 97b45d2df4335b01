// A writer process is killed at random moments, many times in a row on one
// store; after every kill the store must open cleanly and hold exactly the
// state after a whole frame: the last one the writer reported, or the one it
// committed but was killed before reporting.
#include "StoreTestSupport.h"
#include "engine/PrefStore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <map>
#include <random>

namespace {

using engine::PrefStore;
using store_test::LogRecorder;
using store_test::TempFolder;
using State = std::map<std::string, std::int32_t>;

constexpr int kKeys = 40;

// What frame `frame` writes: its own number, one key counting up, one counting down.
void applyFrame(int frame, const auto& put) {
    put("frame", frame);
    put(fmt::format("k{}", frame % kKeys), frame);
    put(fmt::format("k{}", frame * 7 % kKeys), -frame);
}

// Brings `state`, the store's content after frame `from`, to its content after frame `to`.
void advance(State& state, int from, int to) {
    for (int frame = from + 1; frame <= to; ++frame)
        applyFrame(frame, [&](const std::string& key, std::int32_t value) { state[key] = value; });
}

// Runs in the child: continues from whatever the store holds and reports each
// finished frame's number; checkpoints now and then so kills land in those too.
[[noreturn]] void writeFrames(const std::filesystem::path& folder, int reportFd) {
    try {
        const engine::Log log;
        const auto store = PrefStore::open(folder, log);
        for (int frame = store->readInt("frame") + 1;; ++frame) {
            applyFrame(frame, [&](const std::string& key, std::int32_t value) { store->writeInt(key, value); });
            store->endFrame();
            if (frame % 64 == 0) store->checkpoint();
            if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(1);
        }
    } catch (...) {}
    _exit(2); // never back into the test framework's copy in this process
}

// The writer's process, killed and reaped however a round ends, so that a failed
// assertion never leaves it running.
class Writer {
public:
    explicit Writer(pid_t pid) : pid_(pid) {}
    ~Writer() {
        if (pid_ > 0) killNow();
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Returns its wait status.
    int killNow() {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_;
};

TEST(PrefStoreDurability, SigkillKeepsEveryReportedFrame) {
    const TempFolder folder;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int committed = 0; // frames known to be on disk
    State expected;    // the store's content after them

    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            writeFrames(folder.path(), fds[1]);
        }
        Writer writer(pid);
        close(fds[1]);

        // Some rounds kill the writer while it is still opening the store.
        const int reportsBeforeKill = std::uniform_int_distribution<int>(0, 4)(random) == 0
                                          ? 0
                                          : std::uniform_int_distribution<int>(1, 400)(random);
        int reported = committed;
        for (int seen = 0; seen < reportsBeforeKill; ++seen) {
            int frame = 0;
            ASSERT_EQ(read(fds[0], &frame, sizeof frame), static_cast<ssize_t>(sizeof frame));
            ASSERT_EQ(frame, reported + 1);
            reported = frame;
        }
        const int status = writer.killNow();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";
        // Reports that were sent but not yet read still count as reported.
        int frame = 0;
        while (read(fds[0], &frame, sizeof frame) == static_cast<ssize_t>(sizeof frame)) reported = frame;
        close(fds[0]);

        LogRecorder recorder;
        const auto store = PrefStore::open(folder.path(), recorder.log);
        ASSERT_TRUE(recorder.errors.empty()) << recorder.errors.front();
        const int onDisk = store->readInt("frame");
        ASSERT_TRUE(onDisk == reported || onDisk == reported + 1) << onDisk << " on disk, " << reported << " reported";
        advance(expected, committed, onDisk);
        const std::vector<std::pair<std::string, std::int32_t>> expectedEntries(expected.begin(), expected.end());
        ASSERT_EQ(store->entries(), expectedEntries);
        committed = onDisk;
    }
}

} // namespace
