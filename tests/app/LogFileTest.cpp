// The window game's log file: lines with time and level, a bounded size kept
// as the current file and one older, a folder made on demand, a clear error.
#include "app/DataFolder.h"
#include "app/LogFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// Read in binary, so the text has the same length as the file on disk. A file that cannot be
// opened gives an empty string, which then fails the caller's comparison.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LogFile, WritesEachLineWithItsTimeAndLevelIntoAFolderItMakes) {
    app::TemporaryFolder scratch;
    const fs::path file = scratch.path() / "state" / "drive" / "drive.log";
    {
        // The inner block destroys the log before the file is read back.
        app::LogFile log(file);
        log.write(engine::LogLevel::Info, "Scene loaded: Menu");
        log.write(engine::LogLevel::Error, "could not save 1 value");
    }
    // The level is padded to five characters, hence two spaces after INFO and one after ERROR, and
    // the messages line up. The time has milliseconds and a signed offset from UTC.
    const std::regex expected(
        "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} [+-]\\d{4} INFO  Scene loaded: Menu\n"
        "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} [+-]\\d{4} ERROR could not save 1 value\n");
    EXPECT_TRUE(std::regex_match(contents(file), expected)) << contents(file);
}

TEST(LogFile, KeepsTheCurrentFileAndOneOlderWithinTheLimit) {
    app::TemporaryFolder scratch;
    const fs::path file = scratch.path() / "drive.log";
    const std::uintmax_t limit = 400;
    app::LogFile log(file, limit);
    for (int i = 0; i < 100; ++i) log.write(engine::LogLevel::Info, "line " + std::to_string(i));
    EXPECT_LE(fs::file_size(file), limit);
    EXPECT_LE(fs::file_size(scratch.path() / "drive.log.1"), limit);
    EXPECT_FALSE(fs::exists(scratch.path() / "drive.log.2"));
    // The log is still open here, so a line must have reached the file by the time write()
    // returns.
    EXPECT_NE(contents(file).find("line 99\n"), std::string::npos);
    // The older file ends where the current one begins: no line is lost at the turn.
    const std::string older = contents(scratch.path() / "drive.log.1");
    const std::string current = contents(file);
    // Takes the number of the last line in the older file; the 5 skips "line ", and stoi stops at
    // the newline.
    const int lastOlder = std::stoi(older.substr(older.rfind("line ") + 5));
    const int firstCurrent = std::stoi(current.substr(current.find("line ") + 5));
    EXPECT_EQ(firstCurrent, lastOlder + 1);
}

TEST(LogFile, AFullFileFromAnEarlierRunTurnsOlderAtStart) {
    app::TemporaryFolder scratch;
    const fs::path file = scratch.path() / "drive.log";
    // The temporary stream closes at the end of this statement, so all 501 bytes are on disk
    // before the log opens the file.
    std::ofstream(file) << std::string(500, 'x') << "\n";
    app::LogFile log(file, 400);
    log.write(engine::LogLevel::Info, "new run");
    // The old file is moved whole even though it exceeds the limit, and the new line is not added
    // to it.
    EXPECT_EQ(fs::file_size(scratch.path() / "drive.log.1"), 501u);
    EXPECT_EQ(contents(file).substr(contents(file).size() - 8), "new run\n");
}

TEST(LogFile, AFileThatCannotBeWrittenIsAnErrorNamingIt) {
    app::TemporaryFolder scratch;
    fs::create_directories(scratch.path() / "drive.log"); // a folder where the file should be
    try {
        // The constructor itself must throw, before a line is written.
        app::LogFile log(scratch.path() / "drive.log");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find((scratch.path() / "drive.log").string()), std::string::npos) << e.what();
    }
}

TEST(LogFile, DefaultPlaceFollowsXdgStateHomeElseHome) {
    const char* savedState = std::getenv("XDG_STATE_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied because setenv may invalidate what getenv returned. After this the two pointers serve
    // just to tell an unset variable from an empty one.
    const std::string state = savedState ? savedState : "", home = savedHome ? savedHome : "";
    setenv("XDG_STATE_HOME", "/var/tmp/st", 1);
    EXPECT_EQ(app::defaultLogFile(), fs::path("/var/tmp/st/drive/drive.log"));
    setenv("XDG_STATE_HOME", "relative/state", 1); // not absolute: ignored
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(app::defaultLogFile(), fs::path("/home/player/.local/state/drive/drive.log"));
    unsetenv("XDG_STATE_HOME");
    unsetenv("HOME");
    // With neither variable there is no place to fall back on, so the result is empty rather than
    // a relative path.
    EXPECT_EQ(app::defaultLogFile(), std::nullopt);
    // A variable that was unset is unset again, not left empty, so later tests in the process see
    // the old environment. The checks above are EXPECTs, so a mismatch does not skip this.
    savedState ? setenv("XDG_STATE_HOME", state.c_str(), 1) : unsetenv("XDG_STATE_HOME");
    savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

} // namespace
