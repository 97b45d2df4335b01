#include "engine/PrefStore.h"

#include "engine/FolderLock.h"
#include "engine/Log.h"
#include "engine/Trace.h"
#include "engine/WalCheckpointer.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.db";
constexpr int kSchemaVersion = 1; // PRAGMA user_version of this file format
constexpr const char* kCreateTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID";
// Files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
// Waiting for another process's lock is fine while opening, never in a frame.
constexpr int kOpenBusyTimeoutMs = 1000;

// In a frame, the only other user of the file is the store's checkpointer,
// whose connections take the write lock for a moment now and then (to read the
// WAL index's header while a commit rewrites it). A commit that meets it tries
// again at once instead of sleeping as SQLite's timeout would; one that still
// finds the lock taken after that fails and is retried next frame, like any
// failed commit.
int retryAtOnce(void*, int attempts) {
    constexpr int kAttempts = 2000;
    if (attempts >= kAttempts) return 0;
    std::this_thread::yield();
    return 1;
}

struct CloseConnection {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// The file's content is not a store of this format: it is set aside.
struct DamagedFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The file could not be opened or read in the mode asked for.
struct Inaccessible : std::runtime_error {
    using std::runtime_error::runtime_error;
};
using Rows = std::vector<std::pair<std::string, std::int32_t>>;
// The file reads as a good store, but SQLite will never write it (its header asks
// for a newer writer, say), or some of its rows are not values the game can hold
// (written by another program): it is set aside too, and its good values carried over.
struct UnwritableFile : std::runtime_error {
    UnwritableFile(const std::string& reason, Rows readRows) : std::runtime_error(reason), rows(std::move(readRows)) {}
    Rows rows;
};

// Turns an SQLite failure into what open() does about it. Busy, locked or out
// of memory say nothing about the file, so they stop open() instead of costing
// the player a good store. Our statements are fixed and known to work, so a
// plain error while reading comes from the file: a schema format SQLite does
// not know, say, or a schema naming something it lacks.
[[noreturn]] void fail(sqlite3* db, int rc) {
    const std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    switch (rc & 0xff) {
    case SQLITE_ERROR:
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT: throw DamagedFile(message);
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_AUTH: throw Inaccessible(message);
    default: throw std::runtime_error(message);
    }
}

void exec(sqlite3* db, const std::string& sql) {
    if (const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) fail(db, rc);
}

Statement prepare(sqlite3* db, const char* sql, unsigned flags = 0) {
    sqlite3_stmt* raw = nullptr;
    if (const int rc = sqlite3_prepare_v3(db, sql, -1, flags, &raw, nullptr); rc != SQLITE_OK) fail(db, rc);
    return Statement(raw);
}

// Runs a query and hands each row to `row`.
template <typename Row>
void forEachRow(sqlite3* db, const char* sql, Row&& row) {
    const Statement statement = prepare(db, sql);
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) row(statement.get());
    if (rc != SQLITE_DONE) fail(db, rc);
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                           : std::string();
}

enum class Mode {
    ReadWrite,
    ReadWriteAlone, // a place with no room for SQLite's shared-memory file (a full disk)
    ReadOnly,       // a read-only place that still has the WAL's companions
    Immutable,      // a read-only place without them: read the file as it stands
};

// A URI lets SQLite take the read-only parameters; only these characters are special in its path.
std::string uri(const fs::path& file, const char* parameter) {
    // "file://" and an empty authority: a path that itself begins with "//" is then no host name.
    std::string text = "file://";
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    for (const char c : (ec ? file : absolute).string()) {
        if (c == '%' || c == '?' || c == '#')
            text += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            text += c;
    }
    return text + "?" + parameter;
}

fs::path withSuffix(const fs::path& file, const std::string& suffix) { return fs::path(file) += suffix; }

struct Opened {
    Connection connection; // null when the values were read from a copy and nothing can be written
    Rows rows;
};

// Fails with DamagedFile unless the file is empty or holds exactly our one table.
// Returns true for an empty file, which becomes a fresh store.
bool checkSchema(sqlite3* db) {
    int version = 0;
    forEachRow(db, "PRAGMA user_version", [&](sqlite3_stmt* row) { version = sqlite3_column_int(row, 0); });
    std::vector<std::string> objects;
    forEachRow(db, "SELECT type || ' ' || name FROM sqlite_schema",
               [&](sqlite3_stmt* row) { objects.push_back(columnText(row, 0)); });
    if (version == 0 && objects.empty()) return true;
    if (objects != std::vector<std::string>{"table prefs"}) throw DamagedFile("it holds other tables");
    if (version != kSchemaVersion)
        throw DamagedFile(fmt::format("it is in format {}, not {}", version, kSchemaVersion));

    // name, declared type, not null, primary key (WITHOUT ROWID makes its key NOT NULL)
    std::vector<std::string> columns;
    forEachRow(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* row) { // cid, name, type, notnull, default, pk
        columns.push_back(fmt::format("{} {} {} {}", columnText(row, 1), columnText(row, 2), sqlite3_column_int(row, 3),
                                      sqlite3_column_int(row, 5)));
    });
    if (columns != std::vector<std::string>{"key TEXT 1 1", "value INTEGER 1 0"})
        throw DamagedFile("its table has other columns");

    std::string integrity;
    forEachRow(db, "PRAGMA quick_check(1)", [&](sqlite3_stmt* row) { integrity = columnText(row, 0); });
    if (integrity != "ok") throw DamagedFile(fmt::format("integrity check: {}", integrity));
    return false;
}

// A key as a message may show it: printable, on one line, not too long.
std::string shownKey(sqlite3_stmt* row) {
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(row, 0));
    const int size = sqlite3_column_bytes(row, 0);
    constexpr int kShown = 40;
    std::string shown;
    for (int i = 0; i < size && i < kShown; ++i)
        shown += bytes[i] >= 0x20 && bytes[i] < 0x7f && bytes[i] != '"' ? std::string(1, static_cast<char>(bytes[i]))
                                                                        : fmt::format("\\x{:02x}", bytes[i]);
    return size > kShown ? shown + "..." : shown;
}

// Every row the game can hold; a row it cannot (a key that is not text, a value
// that is not a 32-bit integer) is named, never truncated or taken as its text.
Rows readRows(sqlite3* db) {
    Rows rows;
    std::vector<std::string> bad;
    forEachRow(db, "SELECT key, value FROM prefs", [&](sqlite3_stmt* row) {
        const bool textKey = sqlite3_column_type(row, 0) == SQLITE_TEXT;
        const bool integer = sqlite3_column_type(row, 1) == SQLITE_INTEGER;
        const sqlite3_int64 value = integer ? sqlite3_column_int64(row, 1) : 0;
        if (!textKey)
            bad.push_back(fmt::format("a key stored as bytes (\"{}\")", shownKey(row)));
        else if (!integer || value < std::numeric_limits<std::int32_t>::min() ||
                 value > std::numeric_limits<std::int32_t>::max())
            bad.push_back(fmt::format("the value of \"{}\"", shownKey(row)));
        else
            rows.emplace_back(columnText(row, 0), static_cast<std::int32_t>(value));
    });
    if (bad.empty()) return rows;
    constexpr std::size_t kNamed = 3;
    std::string named = bad.front();
    for (std::size_t i = 1; i < std::min(bad.size(), kNamed); ++i) named += ", " + bad[i];
    if (bad.size() > kNamed) named += fmt::format(" and {} more", bad.size() - kNamed);
    throw UnwritableFile(
        fmt::format("{} {} not a 32-bit integer under a text key", named, bad.size() == 1 ? "is" : "are"),
        std::move(rows));
}

// A store is new only when its file has no bytes at all (or is not there yet).
// SQLite takes any file shorter than a page for an empty database, but those
// bytes are the player's: they are set aside as found, before anything writes.
void requireNoBytes(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::exists(file, ec) ? fs::file_size(file, ec) : 0;
    if (ec) throw Inaccessible(fmt::format("its size cannot be read: {}", ec.message()));
    if (size != 0)
        throw DamagedFile(fmt::format("it has {} {} but no store in them", size, size == 1 ? "byte" : "bytes"));
}

// SQLite deletes a WAL found beside an empty file. The store never leaves one
// there, so such a pair is not ours, and it is set aside before SQLite sees it.
void requireNoLogBesideAnEmptyFile(const fs::path& file) {
    std::error_code ec;
    const fs::path wal = withSuffix(file, "-wal");
    if (fs::exists(file, ec) && fs::file_size(file, ec) == 0 && !ec && fs::exists(wal, ec) &&
        fs::file_size(wal, ec) != 0 && !ec)
        throw DamagedFile(
            fmt::format("it is empty but has a write-ahead log of {} bytes beside it", fs::file_size(wal, ec)));
}

// Opening a named pipe (or a device) would wait for ever or read without end:
// the store and its companions must be regular files, or absent.
void requireRegularFiles(const fs::path& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const fs::path path = withSuffix(file, suffix);
        std::error_code ec;
        const fs::file_type type = fs::status(path, ec).type();
        // One that cannot even be looked at is left to the opening, which says why.
        if (ec || type == fs::file_type::not_found || type == fs::file_type::regular) continue;
        const char* kind = type == fs::file_type::directory                                   ? "a folder"
                           : type == fs::file_type::fifo                                      ? "a named pipe"
                           : type == fs::file_type::socket                                    ? "a socket"
                           : type == fs::file_type::block || type == fs::file_type::character ? "a device"
                                                                                              : "not a file";
        throw std::runtime_error(
            fmt::format("Preference store \"{}\" cannot be opened (\"{}\" is {}, not a regular file)", file.string(),
                        path.string(), kind));
    }
}

// SQLite refuses a file whose absolute path, with its companions' suffixes, is
// longer than its own limit; say so rather than blame the file.
void requireShortEnoughPath(const fs::path& file) {
    std::error_code ec;
    const std::size_t length = fs::absolute(file, ec).string().size() + std::strlen("-journal");
    const auto limit = static_cast<std::size_t>(sqlite3_vfs_find(nullptr)->mxPathname);
    if (!ec && length > limit)
        throw std::runtime_error(
            fmt::format("Preference store \"{}\" cannot be opened (its path is {} characters long; SQLite opens none "
                        "longer than {}: choose a folder with a shorter path)",
                        file.string(), length - std::strlen("-journal"), limit - std::strlen("-journal")));
}

Opened openFile(const fs::path& file, Mode mode) {
    requireNoLogBesideAnEmptyFile(file);
    const bool writable = mode == Mode::ReadWrite || mode == Mode::ReadWriteAlone;
    const std::string name = writable ? file.string() : uri(file, mode == Mode::ReadOnly ? "mode=ro" : "immutable=1");
    const int flags = SQLITE_OPEN_NOMUTEX |
                      (writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    Opened opened{Connection(raw), {}}; // SQLite hands out a handle even when opening fails
    sqlite3* db = opened.connection.get();
    if (rc != SQLITE_OK) fail(db, rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
    // A file that may yet be set aside is left exactly as found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // SQLite's ordinary locking, not its exclusive mode: the checkpointer's own
    // connections share the file (WalCheckpointer.h). The folder lock keeps other
    // processes out.
    // Where that file cannot be made, SQLite's exclusive mode keeps the WAL index
    // in memory instead, and checkpoints stay on this connection. Set before the
    // first read, so that no shared-memory file is asked for.
    const bool canWrite = writable && sqlite3_db_readonly(db, "main") == 0;
    if (canWrite && mode == Mode::ReadWriteAlone) exec(db, "PRAGMA locking_mode = EXCLUSIVE");

    // One read transaction sees the file in one state.
    exec(db, "BEGIN");
    const bool fresh = checkSchema(db);
    if (!fresh) opened.rows = readRows(db);
    exec(db, "COMMIT");
    if (fresh) requireNoBytes(file);
    if (canWrite && sqlite3_db_readonly(db, "main") != 0)
        throw UnwritableFile("SQLite can open it for reading only", std::move(opened.rows));
    if (canWrite) {
        // Table and version in one rollback-journal transaction, before the file turns to WAL:
        // a kill during it leaves the file as empty as it was, never a page without our table.
        if (fresh) exec(db, fmt::format("BEGIN; {}; PRAGMA user_version = {}; COMMIT;", kCreateTable, kSchemaVersion));
        // The journal mode is kept in the file; the rest holds for this connection.
        exec(db,
             "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0;"
             "PRAGMA journal_size_limit = 1048576;");
        // The first commit into an empty log writes its header and syncs it: done
        // here, at start-up, so that no frame's commit is the first. On a full
        // disk it fails like the frames' commits will, which report it.
        if (sqlite3_exec(db, fmt::format("BEGIN IMMEDIATE; PRAGMA user_version = {}; COMMIT;", kSchemaVersion).c_str(),
                         nullptr, nullptr, nullptr) != SQLITE_OK &&
            sqlite3_get_autocommit(db) == 0)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else if (fresh) {
        throw Inaccessible("it is empty and cannot be written");
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_handler(db, &retryAtOnce, nullptr);
    return opened;
}

// Reads the store from a copy in a private temporary folder, for a place where
// SQLite can open it neither for writing nor for reading (a WAL left by a kill
// and a folder that cannot hold the index SQLite would build beside it). The
// copy is opened for writing, so SQLite recovers the WAL's commits there; the
// player's files are only read. Throws DamagedFile if the copy is damaged.
Rows readFromCopy(const fs::path& file) {
    std::string pattern = (fs::temp_directory_path() / "drive-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error(fmt::format("no folder to read a copy in: {}", std::strerror(errno)));
    const fs::path folder = pattern;
    struct RemoveFolder {
        const fs::path& folder;
        ~RemoveFolder() {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    } const removeFolder{folder};

    const fs::path copy = folder / file.filename();
    for (const char* suffix : {"", "-wal", "-journal"}) {
        std::error_code ec;
        if (!fs::exists(withSuffix(file, suffix), ec)) continue;
        fs::copy_file(withSuffix(file, suffix), withSuffix(copy, suffix), ec);
        if (ec) throw std::runtime_error(fmt::format("it cannot be copied to be read: {}", ec.message()));
    }
    try {
        return openFile(copy, Mode::ReadWrite).rows;
    } catch (const UnwritableFile& readable) {
        return readable.rows;
    } catch (const Inaccessible& error) {
        throw std::runtime_error(fmt::format("a copy of it cannot be read: {}", error.what()));
    }
}

// Opens the store for writing or, in a place that cannot be written, for reading
// only (its commits then fail and are reported like any failed commit). A file
// that can be read is never taken for a damaged one: where SQLite cannot open it
// at all, its values are read from a copy and the store keeps them in memory.
// First with SQLite's ordinary locking; where its shared-memory file cannot be
// made (a full disk), alone.
Opened openWritable(const fs::path& file) {
    try {
        return openFile(file, Mode::ReadWrite);
    } catch (const Inaccessible&) {
        return openFile(file, Mode::ReadWriteAlone);
    }
}

Opened openUsable(const fs::path& file) {
    try {
        return openWritable(file);
    } catch (const Inaccessible& denied) {
        std::error_code ec;
        if (!fs::exists(file, ec)) throw std::runtime_error(fmt::format("it cannot be created: {}", denied.what()));
        const bool hasWal = fs::exists(withSuffix(file, "-wal"), ec);
        for (const Mode mode : {Mode::ReadOnly, Mode::Immutable}) {
            if (mode == Mode::Immutable && hasWal) continue; // would miss the WAL's commits
            try {
                return openFile(file, mode);
            } catch (const Inaccessible&) {}
        }
        if (::access(file.c_str(), R_OK) != 0) throw DamagedFile(denied.what());
        return Opened{Connection(), readFromCopy(file)};
    }
}

// Gives the file and its companions one free "prefs.db.damaged-YYYYMMDD-HHMMSS"
// name: the companions are moved there, the file is linked (or, on a file system
// without links, copied) there and keeps its own name until a new store replaces
// it. Companions go first: a kill halfway then leaves the file where it was, to
// be set aside at the next start, never a stray WAL beside a new database.
fs::path setAsideKeepingInPlace(const fs::path& file) {
    const std::string stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::localtime(std::time(nullptr)));
    std::error_code ec;
    fs::path aside;
    for (int attempt = 0;; ++attempt) {
        aside = withSuffix(file, ".damaged-" + stamp + (attempt > 0 ? fmt::format("-{}", attempt) : ""));
        bool taken = fs::exists(aside, ec);
        for (const char* companion : kCompanions) taken = taken || fs::exists(withSuffix(aside, companion), ec);
        if (!taken) break;
    }
    const auto failed = [&](const fs::path& to) {
        return std::runtime_error(fmt::format("it could not be moved to \"{}\": {}", to.string(), ec.message()));
    };
    for (const char* companion : kCompanions) {
        if (!fs::exists(withSuffix(file, companion), ec)) continue;
        fs::rename(withSuffix(file, companion), withSuffix(aside, companion), ec);
        if (ec) throw failed(withSuffix(aside, companion));
    }
    fs::create_hard_link(file, aside, ec);
    if (ec) fs::copy_file(file, aside, ec);
    if (ec) throw failed(aside);
    return aside;
}

// The name a new store is built under before it takes the store's name.
fs::path buildingName(const fs::path& file) { return withSuffix(file, ".new"); }

// What a kill while building a new store left: ours by its name, and of no use.
void removeUnfinishedBuild(const fs::path& file) {
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        fs::remove(withSuffix(buildingName(file), suffix), ignored);
}

// The companions found beside the file before the store touched anything, and
// the WAL's bytes: SQLite may delete or reset a WAL it finds beside a file it
// cannot use, and a file set aside goes with the WAL the player had.
struct FoundCompanions {
    std::vector<fs::path> paths;
    std::optional<std::string> wal; // none when absent, or too large to keep a copy of
};

constexpr std::uintmax_t kLargestWalCopy = 64u << 20;

FoundCompanions companionsOf(const fs::path& file) {
    FoundCompanions found;
    std::error_code ec;
    for (const char* companion : kCompanions)
        if (fs::exists(withSuffix(file, companion), ec)) found.paths.push_back(withSuffix(file, companion));
    const fs::path wal = withSuffix(file, "-wal");
    if (fs::exists(wal, ec) && fs::file_size(wal, ec) <= kLargestWalCopy && !ec) {
        std::ifstream in(wal, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.bad()) found.wal = std::move(bytes);
    }
    return found;
}

// Removes the companions SQLite made while the file was checked, so that only
// the player's files move: an empty WAL (made for a header that asks for one)
// and the WAL's index (-shm), which holds nothing but what SQLite rebuilds from
// the WAL; the folder lock keeps every other user of it out.
void removeCompanionsMadeSince(const fs::path& file, const FoundCompanions& before) {
    for (const fs::path& companion : companionsOf(file).paths) {
        std::error_code ec;
        if (std::find(before.paths.begin(), before.paths.end(), companion) != before.paths.end()) continue;
        const bool index = companion == withSuffix(file, "-shm");
        if (index || (fs::file_size(companion, ec) == 0 && !ec)) fs::remove(companion, ec);
    }
}

// Puts the player's WAL beside the file set aside if SQLite changed or removed it.
void restoreWal(const fs::path& aside, const FoundCompanions& before) {
    if (!before.wal) return;
    const fs::path wal = withSuffix(aside, "-wal");
    std::error_code ec;
    if (fs::exists(wal, ec)) {
        std::ifstream in(wal, std::ios::binary);
        if (std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()} == *before.wal) return;
    }
    std::ofstream(wal, std::ios::binary | std::ios::trunc) << *before.wal;
}

// Writes a complete store holding `rows` to `file`, in one rollback-journal
// transaction with the default full syncs: once this returns, the file is whole
// on disk with nothing beside it; a failure (a full disk) leaves no usable file.
void buildStore(const fs::path& file, const Rows& rows) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    const Connection connection(raw);
    if (rc != SQLITE_OK) fail(raw, rc);
    sqlite3* db = connection.get();
    sqlite3_extended_result_codes(db, 1);
    exec(db, fmt::format("BEGIN IMMEDIATE; {}; PRAGMA user_version = {};", kCreateTable, kSchemaVersion));
    // A damaged file may repeat a key: the first one counts, as it does in memory.
    const Statement insert = prepare(db, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO NOTHING");
    for (const auto& [key, value] : rows) {
        sqlite3_bind_text(insert.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(insert.get(), 2, value);
        if (const int stepped = sqlite3_step(insert.get()); stepped != SQLITE_DONE) fail(db, stepped);
        sqlite3_reset(insert.get());
    }
    exec(db, "COMMIT");
}

// What startOver() leaves: the new store, or the old file to be played as it
// stands because no new store could be written beside it.
struct Restart {
    Opened opened;
    std::optional<std::string> unwritten; // why the old file is played read-only
};

// Sets the file aside and starts a store in its place: empty, or holding the
// values `carried` over from a file that could be read but not written. The new
// store is built whole under another name and renamed over the file, so a kill
// at any moment leaves either the old file under its name or the new store with
// every value. When the new store cannot be written, a file whose values were
// read stays where it is and is played from memory.
Restart startOver(const fs::path& file, const std::string& reason, const std::optional<Rows>& carried,
                  const FoundCompanions& companionsBefore, const Log& log) {
    removeCompanionsMadeSince(file, companionsBefore);
    removeUnfinishedBuild(file);
    const fs::path fresh = buildingName(file);
    try {
        buildStore(fresh, carried.value_or(Rows{}));
    } catch (const std::runtime_error& error) {
        removeUnfinishedBuild(file);
        if (carried)
            return Restart{Opened{Connection(), *carried},
                           fmt::format("no new store can be written beside it: {}", error.what())};
        throw std::runtime_error(
            fmt::format("Preference store \"{}\" could not be used ({}) and no new store can be written beside it ({})",
                        file.string(), reason, error.what()));
    }
    fs::path aside;
    try {
        aside = setAsideKeepingInPlace(file);
        std::error_code ec;
        fs::rename(fresh, file, ec);
        if (ec) throw std::runtime_error(fmt::format("the new store could not take its name: {}", ec.message()));
    } catch (const std::runtime_error& error) {
        removeUnfinishedBuild(file);
        throw std::runtime_error(fmt::format("Preference store \"{}\" could not be used ({}) nor set aside ({})",
                                             file.string(), reason, error.what()));
    }
    restoreWal(aside, companionsBefore);
    Opened opened;
    try {
        opened = openWritable(file);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(
            fmt::format("Preference store \"{}\" could not be created ({})", file.string(), error.what()));
    }
    const std::size_t count = opened.rows.size();
    const std::string started = !carried || count == 0 ? std::string("started an empty store")
                                                       : fmt::format("started a new store with its {} {}", count,
                                                                     count == 1 ? "value" : "values");
    log.error(fmt::format("Preference store \"{}\" could not be used ({}); moved it to \"{}\" and {}", file.string(),
                          reason, aside.string(), started));
    return Restart{std::move(opened), std::nullopt};
}

// Whether the connection keeps the file to itself (ReadWriteAlone); in doubt, yes.
bool exclusive(sqlite3* db) {
    std::string mode;
    try {
        forEachRow(db, "PRAGMA locking_mode", [&](sqlite3_stmt* row) { mode = columnText(row, 0); });
    } catch (const std::runtime_error&) {
        return true;
    }
    return mode != "normal";
}

} // namespace

// The connection with the statements every commit reuses.
struct PrefStore::Database {
    Database(Connection connected, const fs::path& file) : connection(std::move(connected)) {
        sqlite3* db = connection.get();
        try {
            constexpr unsigned kReused = SQLITE_PREPARE_PERSISTENT;
            begin = prepare(db, "BEGIN IMMEDIATE", kReused);
            upsert = prepare(db,
                             "INSERT INTO prefs(key, value) VALUES(?1, ?2)"
                             " ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                             kReused);
            commit = prepare(db, "COMMIT", kReused);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(
                fmt::format("Preference store \"{}\" could not be prepared ({})", file.string(), error.what()));
        }
        // A store that can be written checkpoints on a thread of its own. Should
        // that not start, checkpoints run here as before: slower, never unsafe.
        if (sqlite3_db_readonly(db, "main") == 0 && !exclusive(db)) {
            try {
                checkpointer = std::make_unique<WalCheckpointer>(file);
            } catch (const std::runtime_error&) {}
        }
    }

    Connection connection; // declared first, so that the statements are finalized before it closes
    Statement begin;
    Statement upsert;
    Statement commit;
    std::unique_ptr<WalCheckpointer> checkpointer; // last: stopped before the rest closes
};

std::unique_ptr<PrefStore> PrefStore::open(const fs::path& folder, const Log& log, const Trace* trace) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec))
        throw std::runtime_error(fmt::format("Preference folder \"{}\" cannot be used ({})", folder.string(),
                                             ec ? ec.message() : "not a folder"));
    const fs::path file = folder / kFileName;
    std::unique_ptr<FolderLock> lock;
    try {
        lock = std::make_unique<FolderLock>(folder, kOpenBusyTimeoutMs);
    } catch (const FolderInUse& inUse) {
        throw FolderInUse(fmt::format("Preference folder \"{}\" is {}", folder.string(), inUse.what()));
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(
            fmt::format("Preference store \"{}\" could not be opened ({})", file.string(), error.what()));
    }
    requireRegularFiles(file);
    requireShortEnoughPath(file);
    removeUnfinishedBuild(file);
    const FoundCompanions companionsBefore = companionsOf(file);
    Restart restart;
    try {
        restart.opened = openUsable(file);
    } catch (const UnwritableFile& unwritable) {
        restart = startOver(file, unwritable.what(), unwritable.rows, companionsBefore, log);
    } catch (const DamagedFile& damaged) {
        restart = startOver(file, damaged.what(), std::nullopt, companionsBefore, log);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(
            fmt::format("Preference store \"{}\" could not be opened ({})", file.string(), error.what()));
    }
    Opened& opened = restart.opened;
    std::unique_ptr<Database> database;
    if (opened.connection)
        database = std::make_unique<Database>(std::move(opened.connection), file);
    else
        log.error(
            fmt::format("Preference store \"{}\" can be read but not written here{}; playing with its {} "
                        "{}, and progress will not be saved",
                        file.string(), restart.unwritten ? " (" + *restart.unwritten + ")" : std::string(),
                        opened.rows.size(), opened.rows.size() == 1 ? "value" : "values"));

    Entries values;
    for (auto& [key, value] : opened.rows) values.emplace(std::move(key), Entry{value, false});
    auto store = std::unique_ptr<PrefStore>(new PrefStore(file, std::move(database), std::move(values), &log, trace));
    store->lock_ = std::move(lock);
    return store;
}

std::unique_ptr<PrefStore> PrefStore::inMemory(const Trace* trace) {
    return std::unique_ptr<PrefStore>(new PrefStore({}, nullptr, {}, nullptr, trace));
}

PrefStore::PrefStore(fs::path file, std::unique_ptr<Database> db, Entries values, const Log* log, const Trace* trace)
    : file_(std::move(file)), db_(std::move(db)), values_(std::move(values)), log_(log), trace_(trace) {}

PrefStore::~PrefStore() {
    endFrame();
    if (!db_) return;
    // The last checkpoint is the main thread's, at closing, where waiting is fine.
    db_->checkpointer.reset();
    sqlite3_wal_checkpoint_v2(db_->connection.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

std::int32_t PrefStore::readInt(std::string_view key) const {
    const auto it = values_.find(key);
    return it != values_.end() ? it->second.value : 0;
}

bool PrefStore::contains(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefStore::writeInt(std::string_view key, std::int32_t value) {
    auto it = values_.find(key);
    const bool changed = it == values_.end() || it->second.value != value; // an unchanged value costs no commit
    if (it == values_.end()) it = values_.emplace(std::string(key), Entry{value, false}).first;
    it->second.value = value;
    if (changed && !it->second.pending) {
        it->second.pending = true;
        pending_.push_back(it);
    }
    if (trace_ != nullptr && trace_->enabled()) trace_->emit(fmt::format("pref {} {}", key, value));
}

std::vector<std::pair<std::string, std::int32_t>> PrefStore::entries() const {
    std::vector<std::pair<std::string, std::int32_t>> all;
    all.reserve(values_.size());
    for (const auto& [key, entry] : values_) all.emplace_back(key, entry.value);
    return all;
}

void PrefStore::endFrame() {
    if (pending_.empty() || !db_) return; // without a file, every write stays unsaved
    sqlite3* db = db_->connection.get();
    const auto step = [](sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        return rc;
    };

    int rc = step(db_->begin.get());
    for (auto it = pending_.begin(); rc == SQLITE_DONE && it != pending_.end(); ++it) {
        const std::string& key = (*it)->first;
        sqlite3_stmt* upsert = db_->upsert.get();
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, (*it)->second.value);
        rc = step(upsert);
    }
    if (rc == SQLITE_DONE) rc = step(db_->commit.get());

    if (rc != SQLITE_DONE) {
        const std::string reason = sqlite3_errmsg(db);
        // Some failures roll the transaction back themselves, others leave it open;
        // SQLite advises an explicit ROLLBACK either way.
        if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        reportCommitFailure(reason);
        return;
    }
    for (const auto& it : pending_) it->second.pending = false;
    pending_.clear();
    unfolded_ = true;
    if (failing_) {
        failing_ = false;
        log_->info(fmt::format("Preference store \"{}\" is saving again; every value is on disk", file_.string()));
    }
}

std::vector<std::pair<std::string, std::int32_t>> PrefStore::unsaved() const {
    std::vector<std::pair<std::string, std::int32_t>> values;
    for (const auto& it : pending_) values.emplace_back(it->first, it->second.value);
    std::sort(values.begin(), values.end());
    return values;
}

void PrefStore::reportCommitFailure(std::string_view reason) {
    if (failing_) return; // once per failing spell, not once per frame
    failing_ = true;
    log_->error(
        fmt::format("Preference store \"{}\" could not save {} {} ({}); keeping them in memory and "
                    "retrying every frame",
                    file_.string(), pending_.size(), pending_.size() == 1 ? "value" : "values", reason));
}

void PrefStore::checkpoint() {
    if (!db_ || !unfolded_) return; // nothing committed since the last one
    unfolded_ = false;
    if (db_->checkpointer) {
        db_->checkpointer->request();
        return;
    }
    // PASSIVE never waits for anyone; a checkpoint that does not happen costs
    // nothing but a longer WAL, so its result is not reported.
    sqlite3_wal_checkpoint_v2(db_->connection.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void PrefStore::awaitCheckpoint() {
    if (db_ && db_->checkpointer) db_->checkpointer->awaitIdle();
}

} // namespace engine
