#pragma once
// An SQLite file layer that forwards everything to the default one and counts
// the disk syncs, telling apart those made on the thread that installed it
// (the game's main thread) from those of any other thread. Syncs of a folder
// when a file is deleted count too. It can also end the process by SIGKILL at
// a chosen opening, write or sync, as a kill at that moment would. Installed as
// the default for its lifetime; one at a time.
#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <thread>

namespace test_support {

class CountingVfs {
public:
    CountingVfs() : real_(sqlite3_vfs_find(nullptr)), owner_(std::this_thread::get_id()) {
        self() = this;
        // The copy keeps the default layer's own data pointer and its other calls, such as access
        // checks and full paths, so those run unchanged.
        vfs_ = *real_;
        vfs_.zName = "counting";
        // SQLite allocates this many bytes for each file it opens: with a 16-byte File and a
        // default layer asking for 120, that is 136, room for both.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &open;
        vfs_.xDelete = &remove;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~CountingVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
        self() = nullptr;
    }
    CountingVfs(const CountingVfs&) = delete;
    CountingVfs& operator=(const CountingVfs&) = delete;

    long onOwnerThread() const { return ownerSyncs_.load(); }
    long onOtherThreads() const { return otherSyncs_.load(); }
    void reset() { ownerSyncs_ = otherSyncs_ = 0; }
    // The `n`th file opening, write or sync from now (1: the next) is never made: the process is killed first.
    void killAt(long n) {
        events_ = 0;
        killAt_ = n;
    }

private:
    struct File {
        // First, because SQLite knows only a sqlite3_file* and the casts below turn that same
        // address back into a File.
        sqlite3_file base;
        sqlite3_file* real; // the default layer's file, right behind this one
    };

    static CountingVfs*& self() {
        static CountingVfs* current = nullptr;
        return current;
    }
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static void count() {
        (std::this_thread::get_id() == self()->owner_ ? self()->ownerSyncs_ : self()->otherSyncs_)++;
    }

    static void event() {
        if (++self()->events_ == self()->killAt_) std::raise(SIGKILL);
    }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        event();
        File* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        std::memset(file->real, 0, static_cast<std::size_t>(self()->real_->szOsFile));
        const int rc = self()->real_->xOpen(self()->real_, name, file->real, flags, outFlags);
        file->base.pMethods = file->real->pMethods != nullptr ? &kMethods : nullptr;
        return rc;
    }
    static int remove(sqlite3_vfs*, const char* name, int syncFolder) {
        if (syncFolder != 0) count();
        return self()->real_->xDelete(self()->real_, name, syncFolder);
    }

    static int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
    static int read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
        return real(f)->pMethods->xRead(real(f), b, n, o);
    }
    static int write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        event();
        return real(f)->pMethods->xWrite(real(f), b, n, o);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
    static int sync(sqlite3_file* f, int flags) {
        event();
        count();
        return real(f)->pMethods->xSync(real(f), flags);
    }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
    static int lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
    static int unlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
    static int reserved(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
    static int control(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
    static int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
    static int device(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
    static int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
    }
    static int shmLock(sqlite3_file* f, int offset, int n, int flags) {
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
    }
    static void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
    static int shmUnmap(sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); }
    static int fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
        return real(f)->pMethods->xFetch(real(f), o, n, out);
    }
    static int unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); }

    // In the struct's own order. Version 3 promises SQLite the shared-memory and memory-mapping
    // calls, so the default layer's files must provide them as well.
    static constexpr sqlite3_io_methods kMethods = {
        3,        &close,      &read,   &write,  &truncate, &sync,       &fileSize, &lock,  &unlock, &reserved,
        &control, &sectorSize, &device, &shmMap, &shmLock,  &shmBarrier, &shmUnmap, &fetch, &unfetch};

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_{};
    std::thread::id owner_;
    std::atomic<long> ownerSyncs_{0};
    std::atomic<long> otherSyncs_{0};
    std::atomic<long> events_{0};
    long killAt_ = 0; // none
};

} // namespace test_support
