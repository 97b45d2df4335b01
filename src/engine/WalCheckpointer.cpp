#include "engine/WalCheckpointer.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <array>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

struct CloseConnection {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

Connection connect(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection connection(raw);
    if (rc != SQLITE_OK)
        throw std::runtime_error(fmt::format("checkpointer cannot open \"{}\" ({})", file.string(),
                                             raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
    // Only the main thread's connection closes the log at the end.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The main thread's commits hold the write lock for microseconds; waiting
    // for one here is harmless.
    sqlite3_busy_timeout(raw, 100);
    // A connection learns that the file is in WAL mode when it first reads it.
    if (sqlite3_exec(raw, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(
            fmt::format("checkpointer cannot read \"{}\" ({})", file.string(), sqlite3_errmsg(raw)));
    return connection;
}

// A read transaction kept open: while it lasts, the log it reads cannot be restarted.
class Pin {
public:
    explicit Pin(Connection connection) : connection_(std::move(connection)) {}
    ~Pin() { release(); }
    Pin(const Pin&) = delete;
    Pin& operator=(const Pin&) = delete;

    bool hold() {
        release();
        held_ = sqlite3_exec(connection_.get(), "BEGIN; SELECT count(*) FROM prefs;", nullptr, nullptr, nullptr) ==
                SQLITE_OK;
        if (!held_ && sqlite3_get_autocommit(connection_.get()) == 0)
            sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        return held_;
    }
    void release() {
        if (held_) sqlite3_exec(connection_.get(), "COMMIT", nullptr, nullptr, nullptr);
        held_ = false;
    }
    bool held() const { return held_; }

private:
    Connection connection_;
    bool held_ = false;
};

// Pages in the log before it may be restarted, as for SQLite's own automatic checkpoint: 4 MB.
constexpr int kLongLog = 1000;

} // namespace

struct WalCheckpointer::Connections {
    std::array<Pin, 2> pins;
    std::size_t current = 0; // the pin that holds the snapshot now
    Connection checkpointer;

    // Frames in the log and frames folded into the database, or false.
    bool checkpoint(int& inLog, int& folded) {
        return sqlite3_wal_checkpoint_v2(checkpointer.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &inLog, &folded) ==
               SQLITE_OK;
    }

    void fold() {
        int inLog = 0, folded = 0;
        if (!pins[current].held()) pins[current].hold(); // the log was let go of last time
        // As far as the pinned snapshot: everything up to it goes into the database.
        bool ok = checkpoint(inLog, folded);
        if (!ok || folded < inLog) {
            // Frames newer than the pin: a new pin on them first, then the old one
            // goes. The new snapshot is newer than what was folded, so its reader
            // uses the log and keeps it from being restarted.
            const std::size_t next = 1 - current;
            if (!pins[next].hold()) return;
            pins[current].release();
            current = next;
            ok = checkpoint(inLog, folded);
        }
        // A long log, all of it in the database, is let go of, so that the next
        // commit restarts it: one sync in one frame, once per kLongLog frames
        // that wrote something.
        if (ok && folded >= inLog && inLog >= kLongLog) pins[current].release();
    }
};

WalCheckpointer::WalCheckpointer(const std::filesystem::path& file)
    : connections_(new Connections{{Pin(connect(file)), Pin(connect(file))}, 0, connect(file)}) {
    if (!connections_->pins[0].hold())
        throw std::runtime_error(fmt::format("checkpointer cannot read \"{}\"", file.string()));
    thread_ = std::thread([this] { run(); });
}

WalCheckpointer::~WalCheckpointer() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WalCheckpointer::request() {
    {
        const std::lock_guard lock(mutex_);
        ++requested_;
    }
    wake_.notify_one();
}

void WalCheckpointer::awaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return done_ == requested_; });
}

std::uint64_t WalCheckpointer::completed() const {
    const std::lock_guard lock(mutex_);
    return done_;
}

void WalCheckpointer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || done_ != requested_; });
        if (done_ == requested_) break; // stopping, nothing left to do
        const std::uint64_t serving = requested_;
        lock.unlock();
        connections_->fold();
        lock.lock();
        done_ = serving;
        idle_.notify_all();
    }
}

} // namespace engine
