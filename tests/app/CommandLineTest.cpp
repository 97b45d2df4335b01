// The command line's options that are not a run of the game.
#include "app/CommandLine.h"
#include "app/Version.h"

#include <gtest/gtest.h>

#include <regex>
#include <vector>

namespace {

// Puts a program name in front, as argv[0] would hold, so the tests list just the options. The
// vector is taken by value because it is changed here.
app::CommandLine parse(std::vector<const char*> args) {
    args.insert(args.begin(), "drive");
    return app::parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, VersionAndLogAreRead) {
    EXPECT_TRUE(parse({"--version"}).version);
    EXPECT_EQ(parse({"--log", "/tmp/x.log"}).logFile, std::filesystem::path("/tmp/x.log"));
}

TEST(CommandLine, TheLogIsTheWindowGamesOnly) {
    EXPECT_THROW(parse({"--headless", "--log", "x.log"}), std::invalid_argument);
    EXPECT_THROW(parse({"--autoplay", "--log", "x.log"}), std::invalid_argument);
    // Refused for another reason than the two above: the option has no value after it.
    EXPECT_THROW(parse({"--log"}), std::invalid_argument);
}

TEST(CommandLine, TheHelpListsEveryOptionAndExitStatus) {
    const std::string usage = app::kUsage;
    // The newline and two spaces in the searched text demand that the option opens its own line of
    // the help; a mention inside another option's description does not count.
    for (const char* option :
         {"--headless", "--autoplay", "--levels", "--vehicle", "--scenario", "--trace", "--data-dir", "--assets",
          "--log", "--window", "--fullscreen", "--platform", "--screenshot-at", "--version", "--help"})
        EXPECT_NE(usage.find(std::string("\n  ") + option), std::string::npos) << option;
    for (const char* status : {"\n  0  ", "\n  1  ", "\n  2  ", "\n  3  ", "\n  4  "})
        EXPECT_NE(usage.find(status), std::string::npos) << status;
}

TEST(CommandLine, EmptyNamesAreRefused) {
    const std::vector<std::pair<std::vector<const char*>, const char*>> cases = {
        {{"--headless", "--scenario", ""}, "--scenario needs a name, got an empty one"},
        {{"--headless", "--autoplay", "--data-dir", ""}, "--data-dir needs a name, got an empty one"},
        {{"--headless", "--autoplay", "--assets", ""}, "--assets needs a name, got an empty one"},
        {{"--log", ""}, "--log needs a name, got an empty one"},
    };
    // The message is compared whole, so each refusal must name the very option that was given the
    // empty text.
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(message);
        try {
            parse(args);
            // Reached when parse() returns normally. FAIL leaves the test at once, so later cases
            // are not tried.
            FAIL() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(Version, NamesTheGameAndTheLibrariesItRunsWith) {
    const std::string text = app::versionText(std::string("2.26.5"));
    // regex_match must cover the whole text, so an extra or missing line fails. Bullet's and
    // SQLite's numbers are left open, which lets the libraries be upgraded; SDL's must be the one
    // passed in.
    EXPECT_TRUE(
        std::regex_match(text, std::regex("drive \\d+\\.\\d+\\.\\d+\nBullet \\d+\\.\\d+\nSQLite \\d+\\.\\d+\\.\\d+\n"
                                          "SDL 2\\.26\\.5\n")))
        << text;
    // Without an SDL version the line is left out, not printed empty.
    EXPECT_EQ(app::versionText(std::nullopt).find("SDL"), std::string::npos);
}

} // namespace
