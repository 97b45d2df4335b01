#pragma once
// Folds the store's write-ahead log into its database on a thread of its own,
// with connections of its own, so that no frame waits for the disk syncs a
// checkpoint makes.
//
// A checkpoint syncs the log and the database. The first commit after a log
// has been folded back in full would also restart the log and sync its new
// header, in whatever frame makes it. So one of this thread's connections
// always holds a read transaction on a recent snapshot: SQLite never restarts
// a log that a reader still uses, and the main thread's commits only ever
// append. The log is restarted when the store opens and closes, and otherwise
// only once it is 1,000 pages long (a page per frame that wrote something) and
// all in the database: then the next commit restarts it, the one frame in a
// thousand committing ones that syncs, and the file stays near 4 MB.
//
// Checkpoints that fail are not reported: one that does not happen costs only
// a longer log, and every commit is in the log already.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

class WalCheckpointer {
public:
    // Opens its connections to the store's `file`, which must be in WAL mode
    // and hold the log's header already. Throws std::runtime_error when it cannot.
    explicit WalCheckpointer(const std::filesystem::path& file);
    ~WalCheckpointer(); // finishes a checkpoint under way, then stops

    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Asks for a checkpoint and returns at once; requests made while one runs
    // are served by one more checkpoint after it.
    void request();
    // Blocks until every checkpoint asked for so far is done: for closing and
    // for tests, never for a frame.
    void awaitIdle();

    // Checkpoints done so far, for tests and benchmarks.
    std::uint64_t completed() const;

private:
    struct Connections;
    void run();

    std::unique_ptr<Connections> connections_; // used by the thread only, once it runs
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::uint64_t requested_ = 0;
    std::uint64_t done_ = 0;
    bool stopping_ = false;
    std::thread thread_; // last: it starts once everything above exists
};

} // namespace engine
