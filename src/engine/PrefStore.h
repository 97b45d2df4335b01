#pragma once
// The game's persistent preferences: 32-bit signed integers under text keys.
//
// Reads are served from memory. Writes update memory at once and join a pending
// batch that endFrame() commits as one SQLite transaction (WAL, synchronous
// NORMAL), so a killed process keeps every frame it finished. Such a commit
// only appends to the WAL and never syncs: the syncs are the checkpoints',
// which checkpoint() hands to a thread of the store's own (WalCheckpointer.h),
// so that no frame waits on the disk.
//
// Main thread only. A file that cannot be used is set aside and a new store
// started; a commit that fails keeps its values in memory and is retried.
// An open store keeps its folder locked: one store per folder at a time.
#include "engine/FolderLock.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Log;
class Trace;

class PrefStore {
public:
    // Opens or creates "prefs.db" in `folder` (created if missing). Only a file
    // that is absent or has no bytes makes a new store. A damaged or unreadable
    // file is moved aside, exactly as found, with its companions, and one error
    // line names both files; a file SQLite reads but will never write is moved
    // aside the same way and its values carried into the new store. A file in a
    // place that cannot be written is opened for reading (or, where SQLite cannot
    // open it even so, read from a copy: its values are kept in memory and one
    // error line says that progress will not be saved).
    // Anything but a regular file (a named pipe, say) in the store's place is
    // refused before it is opened.
    // Throws std::runtime_error only when no store can be made there, and
    // FolderInUse when another process still holds the folder after a second.
    // `log` and `trace` must outlive the store.
    static std::unique_ptr<PrefStore> open(const std::filesystem::path& folder, const Log& log,
                                           const Trace* trace = nullptr);
    // Same semantics without a disk: for tests and tools.
    static std::unique_ptr<PrefStore> inMemory(const Trace* trace = nullptr);

    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;
    ~PrefStore(); // commits what is pending, checkpoints, closes

    std::int32_t readInt(std::string_view key) const;        // 0 when absent
    void writeInt(std::string_view key, std::int32_t value); // emits trace "pref KEY VALUE"
    bool contains(std::string_view key) const;
    std::vector<std::pair<std::string, std::int32_t>> entries() const; // sorted by key

    void endFrame();        // makes this frame's writes durable; no disk access when none
    void checkpoint();      // asks for the WAL to be folded into the database; returns at once
    void awaitCheckpoint(); // waits until that is done: for tests and tools, never in a frame

    // The values written that are not on disk: what a failing commit keeps in
    // memory, every write of a store read from a copy or kept in memory. Sorted by key.
    std::vector<std::pair<std::string, std::int32_t>> unsaved() const;

    // The database file; empty for a store in memory.
    const std::filesystem::path& file() const { return file_; }

private:
    struct Database; // the SQLite connection and its statements, in the .cpp
    struct Entry {
        std::int32_t value;
        bool pending; // written since the last successful commit (or ever, without a file)
    };
    using Entries = std::map<std::string, Entry, std::less<>>;

    PrefStore(std::filesystem::path file, std::unique_ptr<Database> db, Entries values, const Log* log,
              const Trace* trace);
    void reportCommitFailure(std::string_view reason);

    std::filesystem::path file_;
    std::unique_ptr<FolderLock> lock_; // declared before db_: let go of once the file is closed
    std::unique_ptr<Database> db_;     // null for a store in memory
    Entries values_;
    std::vector<Entries::iterator> pending_; // not yet on disk; stable: keys are never erased
    const Log* log_;                         // not owned; null for a store in memory
    const Trace* trace_;                     // not owned; may be null
    bool failing_ = false;                   // the last commit failed and was reported
    bool unfolded_ = true;                   // committed since the last checkpoint (or opened)
};

} // namespace engine
