// The game's store under faults, seen from outside: `drive --headless
// --autoplay` run as a player would, with the faults a phone has.
//
//   drive_faults kill      DRIVE DIR [KILLS] [SEED]   killed with SIGKILL at random moments, KILLS times on one new
//   store drive_faults full-disk DRIVE DIR                  the disk full from the start (a file-size limit of 0 bytes)
//   drive_faults read-only DRIVE DIR                  the data folder read-only, with a store in it and without
//   drive_faults in-use    DRIVE DIR                  the data folder held by another running game
//
// After every run the store is read with SQLite (from a copy, so that the
// reading leaves the game's files as they were) and checked: it opens, every
// key keeps its domain, nothing goes back ("LevelCompleted", "Cash", unlocked
// vehicles, keys), and nothing the autoplay reported as done is missing.
// Exit status 0 when every check held; the first failed check is printed.
#include <sqlite3.h>

#include <fmt/format.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Values = std::map<std::string, long long>;

struct Failed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void require(bool holds, const std::string& what) {
    if (!holds) throw Failed(what);
}

// --- the game's process ----------------------------------------------------

struct Run {
    std::string out, err;
    int status = 0; // as waitpid gives it
    bool killed = false;
    double seconds = 0;
};

// When to kill a run: `seconds` after its start, or after its first level
// line (a level was completed and stored), unless it ended first.
struct Kill {
    double seconds;
    bool afterFirstLevel = false;
};

// Runs DRIVE with `args`; `prepare` runs in the child before exec (limits, user).
Run runDrive(const fs::path& drive, const std::vector<std::string>& args, std::optional<Kill> when = {},
             void (*prepare)() = nullptr) {
    int out[2], err[2];
    require(pipe(out) == 0 && pipe(err) == 0, "pipe failed");
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    require(pid >= 0, "fork failed");
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
        if (prepare) prepare();
        std::vector<char*> argv{const_cast<char*>(drive.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(drive.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    Run run;
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(); };
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = 2;
    std::optional<double> killAt;
    if (when && !when->afterFirstLevel) killAt = when->seconds;
    while (open > 0) {
        if (when && !killAt && run.out.find("\nlevel ") != std::string::npos) killAt = elapsed() + when->seconds;
        int timeout = -1;
        if (killAt && !run.killed) {
            const double left = *killAt - elapsed();
            if (left <= 0) {
                kill(pid, SIGKILL);
                run.killed = true;
                continue;
            }
            timeout = static_cast<int>(left * 1000) + 1;
        }
        if (poll(fds, 2, timeout) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    waitpid(pid, &run.status, 0);
    run.seconds = elapsed();
    if (run.killed && !(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL))
        run.killed = false; // it ended first
    return run;
}

std::vector<std::string> autoplay(const fs::path& folder, int first, int last) {
    return {"--headless", "--autoplay", "--data-dir", folder.string(), "--levels", fmt::format("{}-{}", first, last)};
}

bool exitedCleanly(const Run& run) { return WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0; }
bool exitedWith(const Run& run, int status) { return WIFEXITED(run.status) && WEXITSTATUS(run.status) == status; }

// The game's error lines ("drive: …" on stderr).
std::vector<std::string> errorLines(const Run& run) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < run.err.size()) {
        std::size_t end = run.err.find('\n', start);
        if (end == std::string::npos) end = run.err.size();
        if (run.err.compare(start, 7, "drive: ") == 0) lines.push_back(run.err.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The last "LevelCompleted X  Cash Y" the autoplay printed: values it had stored.
std::optional<std::pair<long long, long long>> lastReported(const Run& run) {
    static const std::regex line("LevelCompleted (-?\\d+)  Cash (-?\\d+)");
    std::optional<std::pair<long long, long long>> found;
    for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), line); it != std::sregex_iterator(); ++it)
        found = {std::stoll((*it)[1]), std::stoll((*it)[2])};
    return found;
}

std::string describe(const Run& run) {
    return fmt::format("(exit {}, {:.2f} s)\n--- stdout\n{}--- stderr\n{}",
                       WIFSIGNALED(run.status) ? fmt::format("signal {}", WTERMSIG(run.status))
                                               : std::to_string(WEXITSTATUS(run.status)),
                       run.seconds, run.out, run.err);
}

// --- the store ---------------------------------------------------------------

// Every key of the store in `folder`, read from a copy of its files.
Values readStore(const fs::path& folder, const fs::path& scratch) {
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    for (const char* name : {"prefs.db", "prefs.db-wal"})
        if (fs::exists(folder / name)) fs::copy_file(folder / name, scratch / name);
    require(fs::exists(scratch / "prefs.db"), "there is no prefs.db in " + folder.string());
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2((scratch / "prefs.db").c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
    require(rc == SQLITE_OK, fmt::format("prefs.db does not open: {}", sqlite3_errstr(rc)));
    Values values;
    std::string integrity;
    // The error is read right after the call that failed, before anything else asks SQLite.
    auto query = [&](const char* sql, auto&& row) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db.get(), sql, -1, &statement, nullptr) != SQLITE_OK)
            throw Failed(fmt::format("prefs.db cannot be read ({}): {}", sql, sqlite3_errmsg(db.get())));
        int step;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) row(statement);
        const std::string error = step == SQLITE_DONE ? "" : sqlite3_errmsg(db.get());
        sqlite3_finalize(statement);
        require(error.empty(), fmt::format("prefs.db cannot be read ({}): {}", sql, error));
    };
    query("PRAGMA integrity_check",
          [&](sqlite3_stmt* s) { integrity = reinterpret_cast<const char*>(sqlite3_column_text(s, 0)); });
    require(integrity == "ok", "prefs.db fails its integrity check: " + integrity);
    // A kill before the game's first transaction leaves a file with no table at
    // all (SQLite makes the file at once), which the next start takes for a new
    // store: no value yet, so nothing the comparison with the last reading
    // would not catch.
    int objects = 0;
    query("SELECT count(*) FROM sqlite_schema", [&](sqlite3_stmt* s) { objects = sqlite3_column_int(s, 0); });
    if (objects == 0) return values;
    query("SELECT key, value FROM prefs", [&](sqlite3_stmt* s) {
        values[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] = sqlite3_column_int64(s, 1);
    });
    return values;
}

long long valueOf(const Values& v, const std::string& key) {
    const auto it = v.find(key);
    return it == v.end() ? 0 : it->second;
}

// Every key in the domain the game gives it.
void checkDomains(const Values& v) {
    const long long level = valueOf(v, "LevelCompleted");
    require(level >= 0 && level <= 31, fmt::format("\"LevelCompleted\" is {}", level));
    require(valueOf(v, "RateUs") >= 0 && valueOf(v, "RateUs") <= 3,
            fmt::format("\"RateUs\" is {}", valueOf(v, "RateUs")));
    require(valueOf(v, "Cash") >= 0, fmt::format("\"Cash\" is {}", valueOf(v, "Cash")));
    int present = 0, selected = 0;
    for (int k = 1; k <= 5; ++k) {
        const std::string car = fmt::format("car{}", k);
        if (v.contains(car)) ++present, selected += v.at(car) == 1;
        const std::string buy = fmt::format("buy{}", k);
        require(!v.contains(buy) || v.at(buy) == 1, fmt::format("\"{}\" is {}", buy, valueOf(v, buy)));
    }
    require(present == 0 || (present == 5 && selected == 1),
            fmt::format("{} vehicle keys, {} of them 1", present, selected));
}

// Nothing goes back between two readings.
void checkNothingLost(const Values& before, const Values& now) {
    for (const auto& [key, value] : before) {
        require(now.contains(key), fmt::format("the key \"{}\" (was {}) is gone", key, value));
        if (key == "LevelCompleted" || key == "Cash")
            require(now.at(key) >= value, fmt::format("\"{}\" went back from {} to {}", key, value, now.at(key)));
        if (key.starts_with("buy") || key.starts_with("FlagsBtn"))
            require(value != 1 || now.at(key) == 1, fmt::format("\"{}\" went back to {}", key, now.at(key)));
    }
}

void checkReported(const Run& run, const Values& now) {
    if (const auto reported = lastReported(run)) {
        require(valueOf(now, "LevelCompleted") >= reported->first,
                fmt::format("the autoplay reported \"LevelCompleted\" {}, the store holds {}", reported->first,
                            valueOf(now, "LevelCompleted")));
        require(valueOf(now, "Cash") >= reported->second,
                fmt::format("the autoplay reported \"Cash\" {}, the store holds {}", reported->second,
                            valueOf(now, "Cash")));
    }
}

std::string show(const Values& v) {
    std::string text;
    for (const auto& [key, value] : v) text += fmt::format("{}{}={}", text.empty() ? "" : " ", key, value);
    return text;
}

// --- the three runs --------------------------------------------------------

int killRounds(const fs::path& drive, const fs::path& work, int kills, unsigned seed) {
    const fs::path folder = work / "store", scratch = work / "reading";
    fs::remove_all(work);
    std::mt19937 random(seed);
    std::cout << fmt::format("seed {}\n", seed);

    // One whole run first, on a store of its own: how long a run lasts here.
    const Run whole = runDrive(drive, autoplay(work / "timing", 1, 30));
    require(exitedCleanly(whole) && errorLines(whole).empty(), "a whole autoplay run failed " + describe(whole));
    Values last; // the store the kills start on is new
    // Kills spread over one run, but a round is never longer than this.
    const double window = std::min(whole.seconds * 1.1, 1.0);
    std::cout << fmt::format("a whole run took {:.2f} s; kills within {:.2f} s of a start\n", whole.seconds, window);

    int killed = 0, early = 0, afterLevel = 0, rounds = 0;
    for (; killed < kills; ++rounds) {
        require(rounds < kills * 3,
                fmt::format("only {} of {} runs could be killed before they ended", killed, rounds));
        // Mostly on from the frontier, as a returning player; now and then an
        // earlier level again, and always so once every level is open.
        const int frontier = static_cast<int>(std::min<long long>(valueOf(last, "LevelCompleted") + 1, 30));
        const int first = frontier < 30 && std::bernoulli_distribution(0.8)(random)
                              ? frontier
                              : std::uniform_int_distribution<int>(1, frontier)(random);
        // Within the time this run takes, some while the game is still starting;
        // or soon after a level was completed, so that a slow build gets on too.
        const double length = std::min(window, whole.seconds * (31 - first) / 30 + 0.02);
        const double kind = std::uniform_real_distribution<double>(0.0, 1.0)(random);
        Kill when{std::uniform_real_distribution<double>(0.0, length)(random)};
        if (kind < 0.1)
            when.seconds = std::uniform_real_distribution<double>(0.0, 0.03)(random);
        else if (kind < 0.3)
            when = {std::uniform_real_distribution<double>(0.0, 0.1)(random), true};
        const Run run = runDrive(drive, autoplay(folder, first, 30), when);
        const std::string context = fmt::format("round {} (levels {}-30, kill {:.3f} s after {})", rounds, first,
                                                when.seconds, when.afterFirstLevel ? "a level" : "the start");
        killed += run.killed;
        early += run.killed && !when.afterFirstLevel && when.seconds < 0.03;
        afterLevel += run.killed && when.afterFirstLevel;
        require(run.killed || exitedCleanly(run), context + ": the game failed " + describe(run));
        require(errorLines(run).empty(), context + ": the game logged errors " + describe(run));
        if (!fs::exists(folder / "prefs.db")) continue; // killed before the store was made
        Values now;
        try {
            now = readStore(folder, scratch);
            checkDomains(now);
            checkNothingLost(last, now);
            checkReported(run, now);
        } catch (const Failed& f) {
            throw Failed(fmt::format("{}: {}\nbefore: {}\nnow:    {}", context, f.what(), show(last), show(now)));
        }
        for (const auto& entry : fs::directory_iterator(folder))
            require(entry.path().filename().string().find("damaged") == std::string::npos,
                    context + ": the store was set aside as " + entry.path().string());
        last = now;
    }
    // The store the kills left still serves a run to its end.
    const int frontier = static_cast<int>(std::min<long long>(valueOf(last, "LevelCompleted") + 1, 30));
    const Run after = runDrive(drive, autoplay(folder, frontier, std::min(frontier + 1, 30)));
    require(exitedCleanly(after) && errorLines(after).empty(), "the run after the kills failed " + describe(after));
    checkNothingLost(last, readStore(folder, scratch));
    std::cout << fmt::format(
        "{} runs, {} of them killed ({} in their first 30 ms, {} just after a level), the "
        "others ended first; store: {}\n",
        rounds, killed, early, afterLevel, show(last));
    return 0;
}

// Progress the run could not save is the last line, and exit status 5 says it.
void requireUnsavedAtExit(const Run& run, const std::string& value) {
    const std::vector<std::string> errors = errorLines(run);
    require(exitedWith(run, 5) && !errors.empty() && errors.back().find("progress not saved") != std::string::npos &&
                errors.back().find(value) != std::string::npos && run.err.ends_with(errors.back() + "\n"),
            fmt::format("expected exit status 5 and a last line saying progress ({}) was not saved {}", value,
                        describe(run)));
}

// A disk with no room: every write past 0 bytes fails (EFBIG, with SIGXFSZ
// ignored so that the write fails rather than killing). Works for any user,
// needs no mount.
void fullDisk() {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{0, 0};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
}

int runFullDisk(const fs::path& drive, const fs::path& work) {
    const fs::path folder = work / "store", scratch = work / "reading";
    fs::remove_all(work);
    const Run first = runDrive(drive, autoplay(folder, 1, 3));
    require(exitedCleanly(first), "the run before the disk filled failed " + describe(first));
    const Values before = readStore(folder, scratch);

    // The player goes on with the levels after the frontier, so there is progress to save.
    const Run full = runDrive(drive, autoplay(folder, 4, 8), {}, fullDisk);
    require(full.out.find("summary: 5 levels completed, 0 failures") != std::string::npos,
            "the game did not play on " + describe(full));
    const std::vector<std::string> errors = errorLines(full);
    require(errors.size() == 2 && errors[0].find("could not save") != std::string::npos &&
                errors[0].find("prefs.db") != std::string::npos,
            "expected one error line naming the store that cannot save, then what was not saved " + describe(full));
    requireUnsavedAtExit(full, "LevelCompleted 8");
    const Values during = readStore(folder, scratch);
    checkNothingLost(before, during);
    require(during == before, "the store changed while nothing could be written: " + show(during));

    // Room again: the next run opens the same store and saves.
    const Run again = runDrive(drive, autoplay(folder, 4, 4));
    require(exitedCleanly(again) && errorLines(again).empty(),
            "the run after the disk emptied failed " + describe(again));
    const Values after = readStore(folder, scratch);
    checkNothingLost(before, after);
    require(valueOf(after, "LevelCompleted") > valueOf(before, "LevelCompleted"), "the run after saved nothing");
    std::cout << fmt::format("full disk: played on, one error line:\n  {}\nthen at exit:\n  {}\nstore kept: {}\n",
                             errors[0], errors[1], show(during));
    return 0;
}

// Root writes whatever the permissions say, so a root run plays as nobody.
void asUnprivileged() {
    if (geteuid() != 0) return;
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(126);
}

int runReadOnly(const fs::path& drive, const fs::path& work) {
    const fs::path folder = work / "store", scratch = work / "reading", empty = work / "empty";
    fs::remove_all(work);
    fs::create_directories(empty);
    const Run first = runDrive(drive, autoplay(folder, 1, 3));
    require(exitedCleanly(first), "the run before the folder became read-only failed " + describe(first));
    const Values before = readStore(folder, scratch);

    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(folder, readOnly);
    fs::permissions(empty, readOnly);
    fs::permissions(folder / "prefs.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    const Run locked = runDrive(drive, autoplay(folder, 4, 6), {}, asUnprivileged);
    const Run none = runDrive(drive, autoplay(empty, 1, 2), {}, asUnprivileged);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(empty, fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(folder / "prefs.db", fs::perms::owner_write, fs::perm_options::add);

    require(locked.out.find("summary: 3 levels completed, 0 failures") != std::string::npos,
            "the game did not play on in a read-only folder " + describe(locked));
    const std::vector<std::string> errors = errorLines(locked);
    require(errors.size() == 2 && errors[0].find("could not save") != std::string::npos,
            "expected one error line saying the store cannot save " + describe(locked));
    requireUnsavedAtExit(locked, "LevelCompleted 6");
    const Values after = readStore(folder, scratch);
    require(after == before, "the read-only store changed: " + show(after));

    require(none.out.find("summary: 2 levels completed, 0 failures") != std::string::npos,
            "the game did not play without a store " + describe(none));
    const std::vector<std::string> noStore = errorLines(none);
    require(noStore.size() == 2 && noStore[0].find("will not be saved") != std::string::npos,
            "expected one error line saying progress will not be saved " + describe(none));
    requireUnsavedAtExit(none, "LevelCompleted 2");
    std::cout << fmt::format(
        "read-only folder with a store: played on, kept {}\n  {}\nread-only folder without one:\n  {}\n", show(after),
        errors[0], noStore[0]);

    // A kill leaves the WAL; without its index beside it (as a store that kept the
    // index in memory leaves it: an older build, or one on a full disk) and with the
    // folder and its files made read-only, SQLite can open the store neither way:
    // the game reads it from a copy.
    const fs::path killedFolder = work / "killed", killedScratch = work / "reading-killed";
    fs::create_directories(killedFolder);
    const Run killed = runDrive(drive, autoplay(killedFolder, 1, 30), Kill{0.05, true});
    require(killed.killed && fs::exists(killedFolder / "prefs.db-wal"),
            "the killed run left no WAL " + describe(killed));
    fs::remove(killedFolder / "prefs.db-shm");
    const Values stored = readStore(killedFolder, killedScratch);
    const int frontier = static_cast<int>(valueOf(stored, "LevelCompleted"));
    require(frontier < 30, "the run to be killed played every level");
    for (const fs::path& file : {killedFolder / "prefs.db", killedFolder / "prefs.db-wal"})
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(killedFolder, readOnly);
    const Run fromKill = runDrive(drive, autoplay(killedFolder, frontier + 1, frontier + 1), {}, asUnprivileged);
    fs::permissions(killedFolder, fs::perms::owner_all, fs::perm_options::add);
    const std::vector<std::string> killedErrors = errorLines(fromKill);
    require(fromKill.out.find("summary: 1 levels completed, 0 failures") != std::string::npos,
            fmt::format("the game did not play level {} from the killed store in a read-only folder {}", frontier + 1,
                        describe(fromKill)));
    require(killedErrors.size() == 2 && killedErrors[0].find("will not be saved") != std::string::npos &&
                killedErrors[0].find("damaged") == std::string::npos,
            "expected one error line saying progress will not be saved, and no damage " + describe(fromKill));
    requireUnsavedAtExit(fromKill, fmt::format("LevelCompleted {}", frontier + 1));
    require(readStore(killedFolder, killedScratch) == stored, "the killed store changed while read-only");
    std::cout << fmt::format("read-only folder after a kill: played level {} from {}\n  {}\n", frontier + 1,
                             show(stored), killedErrors[0]);
    return 0;
}

// A second game on a folder another running game holds is refused, naming
// that game's process, and plays nothing: never an empty store as if it were
// the player's.
int runInUse(const fs::path& drive, const fs::path& work) {
    const fs::path folder = work / "store", scratch = work / "reading";
    fs::remove_all(work);
    const Run first = runDrive(drive, autoplay(folder, 1, 3));
    require(exitedCleanly(first), "the run before the folder was in use failed " + describe(first));
    const Values before = readStore(folder, scratch);

    std::string waits = "start\n";
    for (int i = 0; i < 600; ++i) waits += "wait 36000\n"; // about a second each
    std::ofstream(work / "long.scenario") << waits;
    const pid_t holder = fork();
    require(holder >= 0, "fork failed");
    if (holder == 0) {
        freopen("/dev/null", "w", stdout);
        execl(drive.c_str(), drive.c_str(), "--headless", "--scenario", (work / "long.scenario").c_str(), "--data-dir",
              folder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The holder has its store open once its WAL's index is there.
    for (int tries = 0; tries < 500 && !fs::exists(folder / "prefs.db-shm"); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const Run second = runDrive(drive, autoplay(folder, 4, 4));
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);

    const std::vector<std::string> errors = errorLines(second);
    require(exitedWith(second, 3) && errors.size() == 1 &&
                errors[0].find("is in use by another running game") != std::string::npos &&
                errors[0].find(folder.string()) != std::string::npos,
            "expected exit status 3 and one line saying the folder is in use " + describe(second));
    if (fs::exists("/proc/locks"))
        require(errors[0].find(fmt::format("(process {})", holder)) != std::string::npos,
                "the line does not name the holder's process " + std::to_string(holder) + " " + describe(second));
    require(second.out.find("\nlevel ") == std::string::npos && second.out.find("level ") != 0,
            "the second game played " + describe(second));
    require(readStore(folder, scratch) == before, "the store changed");
    std::cout << fmt::format("folder in use: refused\n  {}\n", errors[0]);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: drive_faults kill|full-disk|read-only|in-use DRIVE DIR [KILLS] [SEED]\n";
        return 2;
    }
    const std::string mode = argv[1];
    const fs::path drive = argv[2], work = argv[3];
    try {
        if (mode == "kill")
            return killRounds(drive, work, argc > 4 ? std::stoi(argv[4]) : 200,
                              argc > 5 ? static_cast<unsigned>(std::stoul(argv[5])) : std::random_device{}());
        if (mode == "full-disk") return runFullDisk(drive, work);
        if (mode == "read-only") return runReadOnly(drive, work);
        if (mode == "in-use") return runInUse(drive, work);
    } catch (const Failed& f) {
        std::cerr << "drive_faults " << mode << ": " << f.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "drive_faults " << mode << ": " << e.what() << "\n";
        return 1;
    }
    std::cerr << "drive_faults: unknown mode " << mode << "\n";
    return 2;
}
