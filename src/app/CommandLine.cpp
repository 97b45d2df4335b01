/*
 * Turns the arguments into a CommandLine in one pass from left to right, each option taking its
 * values from the arguments behind it. Rules that tie options together are checked after the pass,
 * so the order in which a player types them does not matter. A refusal here is a
 * std::invalid_argument whose message is ready to show. The help texts are built on one shared
 * synopsis and say in words what the parser enforces, so the two have to be changed together.
 */
#include "app/CommandLine.h"

#include "core/Levels.h"
#include "engine/DecimalText.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace app {

// A macro rather than a constant, because the compiler joins only adjacent string literals: both
// texts below begin with it and continue with their own lines.
#define DRIVE_SYNOPSIS                                                                                  \
    "usage: drive [--headless] [--autoplay [--levels A-B] [--vehicle K]] [--scenario FILE [--trace]]\n" \
    "             [--data-dir DIR] [--assets DIR] [--log FILE] [--window WxH] [--fullscreen]\n"         \
    "             [--platform desktop|android]\n"                                                       \
    "             [--screenshot-at SECONDS FILE.png]... | --version | --help\n"

// After a bad option the message stays the first thing a player reads.
const char* const kShortUsage = DRIVE_SYNOPSIS "       (drive --help lists every option and exit status)\n";

// The ranges and defaults here are typed by hand, while the parser takes its limits from
// core::kLevelCount and core::kVehicleCount and the defaults from CommandLine's initialisers. A
// change to any of those has to be repeated in this text.
const char* const kUsage = DRIVE_SYNOPSIS
    "  (no option)       play the game in a window; with no display, the headless autoplay\n"
    "                    (on a temporary folder unless --data-dir is given)\n"
    "  --headless        run without a window\n"
    "  --autoplay        play the game from start-up: menu, vehicle, each level by the autopilot,\n"
    "                    the ads the game shows; a line per level and a summary\n"
    "  --levels A-B      the levels the autoplay plays (default 1-30); level A must be open\n"
    "  --vehicle K       the vehicle (1-5) the autoplay drives, if unlocked (default: the newest\n"
    "                    unlocked)\n"
    "  --scenario FILE   run a scenario script (in the window unless --headless)\n"
    "  --trace           with --scenario: also print engine trace events\n"
    "  --data-dir DIR    keep progress in DIR (default: $XDG_DATA_HOME/drive, else\n"
    "                    ~/.local/share/drive; a scenario without it uses a fresh temporary folder)\n"
    "  --assets DIR      read levels and vehicles from DIR (default: the installed game's, else\n"
    "                    the source tree's)\n"
    "  --log FILE        the window game's log file (default: $XDG_STATE_HOME/drive/drive.log,\n"
    "                    else ~/.local/state/drive/drive.log; headless runs print theirs)\n"
    "  --window WxH      the window's size in pixels (default 1280x720), at most the display's\n"
    "  --fullscreen      fill the screen\n"
    "  --platform P      the window plays as the desktop (default) or as an android phone:\n"
    "                    Escape is then the Back key and the mouse a finger\n"
    "  --screenshot-at SECONDS FILE.png\n"
    "                    write what is on screen once the game has run SECONDS (repeatable)\n"
    "  --version         print the game's version and the libraries' it runs with\n"
    "  --help, -h        print this help\n"
    "exit status:\n"
    "  0  the game ended normally, the autoplay completed every level, the scenario held\n"
    "  1  the autoplay failed a level, or a scenario's expectation did not hold\n"
    "  2  a bad command line or a bad scenario script\n"
    "  3  the game could not run: bad or missing game content, no font, a store or window failure\n"
    "  4  a screenshot was not written (the run ended first, or there is no window)\n"
    "  5  the game or the autoplay ended, but progress could not all be saved (the last line\n"
    "     says how much)\n";

namespace {
// The whole text must be one int. from_chars skips no spaces and takes no plus sign, and the check
// on p refuses leftovers: "12" gives 12, while "12a", " 12", "+12", an empty text and a number too
// large for int give none. "-3" does parse, so callers check the range themselves.
std::optional<int> wholeNumber(const std::string& text) {
    int n = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc{} || p != text.data() + text.size()) return std::nullopt;
    return n;
}
// Infinity and NaN are refused here because a range check would not stop NaN: both `NaN < 0.0` and
// `NaN > 86400.0` are false.
std::optional<double> decimalNumber(const std::string& text) {
    const auto d = engine::parseDecimal(text);
    if (!d || !std::isfinite(*d)) return std::nullopt;
    return d;
}
} // namespace

CommandLine parseCommandLine(int argc, const char* const argv[]) {
    CommandLine cl;
    bool platformChosen = false;
    // Takes the argument behind the option and moves the loop's own index onto it, which is why i
    // comes by reference: otherwise the value would next be read as an option. The argument is
    // taken whatever it looks like, so `--log --trace` names a log file "--trace".
    auto value = [&](int& i, std::string_view option) -> std::string {
        if (i + 1 >= argc) throw std::invalid_argument(std::string(option) + " needs a value");
        return argv[++i];
    };
    // A file or folder option: an empty name would quietly mean the current folder or nothing.
    auto place = [&](int& i, std::string_view option) -> std::filesystem::path {
        std::string text = value(i, option);
        if (text.empty()) throw std::invalid_argument(std::string(option) + " needs a name, got an empty one");
        return text;
    };
    // Starts at 1 to pass over the program's name. An option given twice keeps its last value,
    // except --screenshot-at, which adds a request each time. --help and --version only set a flag
    // here, so a bad option beside them still throws.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--headless")
            cl.headless = true;
        else if (arg == "--trace")
            cl.trace = true;
        else if (arg == "--scenario")
            cl.scenario = place(i, arg);
        else if (arg == "--data-dir")
            cl.dataFolder = place(i, arg);
        else if (arg == "--assets")
            cl.assetFolder = place(i, arg);
        else if (arg == "--log")
            cl.logFile = place(i, arg);
        else if (arg == "--autoplay")
            cl.autoplay = true, cl.headless = true;
        else if (arg == "--levels") {
            // Split at the first dash: "3-7" gives 3 and 7. Without a dash both halves are none,
            // and in "-3-7" the first half is empty and so none as well. "3--7" reads as 3 and -7
            // and falls to the order check.
            const std::string text = value(i, arg);
            const auto dash = text.find('-');
            const auto first = dash == std::string::npos ? std::nullopt : wholeNumber(text.substr(0, dash));
            const auto last = dash == std::string::npos ? std::nullopt : wholeNumber(text.substr(dash + 1));
            // The tests for none come first, since the comparisons after them dereference both
            // values.
            if (!first || !last || *first < 1 || *last > core::kLevelCount || *first > *last)
                throw std::invalid_argument(
                    fmt::format("--levels needs A-B with 1 <= A <= B <= {}, got {}", core::kLevelCount, text));
            cl.firstLevel = *first;
            cl.lastLevel = *last;
        } else if (arg == "--vehicle") {
            const std::string text = value(i, arg);
            const auto k = wholeNumber(text);
            if (!k || *k < 1 || *k > core::kVehicleCount)
                throw std::invalid_argument(
                    fmt::format("--vehicle needs a number from 1 to {}, got {}", core::kVehicleCount, text));
            cl.vehicle = *k;
        } else if (arg == "--window") {
            // Split at the first lower-case x, so "1280x720" gives 1280 and 720, while "1280X720"
            // has no x to split at and is refused.
            const std::string text = value(i, arg);
            const auto x = text.find('x');
            const auto w = x == std::string::npos ? std::nullopt : wholeNumber(text.substr(0, x));
            const auto h = x == std::string::npos ? std::nullopt : wholeNumber(text.substr(x + 1));
            if (!w || !h || *w < 320 || *h < 200 || *w > 16384 || *h > 16384)
                throw std::invalid_argument("--window needs WxH from 320x200 to 16384x16384, got " + text);
            cl.windowWidth = *w;
            cl.windowHeight = *h;
        } else if (arg == "--fullscreen")
            cl.fullscreen = true;
        else if (arg == "--platform") {
            const std::string text = value(i, arg);
            if (text != "desktop" && text != "android")
                throw std::invalid_argument("--platform needs desktop or android, got " + text);
            cl.phonePlatform = text == "android";
            // Remembers that the option was given at all: `--platform desktop` leaves
            // phonePlatform at its default, and the check after the loop must still see it.
            platformChosen = true;
        } else if (arg == "--screenshot-at") {
            // This option takes two arguments, so value() runs twice and the index moves on by
            // two. SECONDS is checked before the file is read, so a bad number is reported first.
            const std::string text = value(i, arg);
            const auto seconds = decimalNumber(text);
            if (!seconds || *seconds < 0.0 || *seconds > 86400.0)
                throw std::invalid_argument("--screenshot-at needs SECONDS from 0 to 86400, got " + text);
            const std::filesystem::path file = value(i, arg);
            // The comparison is case-sensitive, so "shot.PNG" is refused. So is a file named just
            // ".png", because std::filesystem counts a leading dot as part of the name and finds
            // no extension.
            if (file.extension() != ".png")
                throw std::invalid_argument("--screenshot-at writes a .png file, got " + file.string());
            cl.screenshots.push_back({*seconds, file});
        } else if (arg == "--help" || arg == "-h")
            cl.help = true;
        else if (arg == "--version")
            cl.version = true;
        else
            throw std::invalid_argument("unknown option " + std::string(arg));
    }
    // --autoplay has set headless by now, so this refuses `--autoplay --fullscreen` too. A
    // scenario without --headless runs in the window and may use both options.
    if (cl.headless && (cl.fullscreen || !cl.screenshots.empty()))
        throw std::invalid_argument("--fullscreen and --screenshot-at need the window, not --headless");
    if (platformChosen && (cl.headless || cl.scenario))
        throw std::invalid_argument("--platform is the window game's; headless runs and scenarios play as a phone");
    if (cl.logFile && (cl.headless || cl.scenario))
        throw std::invalid_argument("--log is the window game's log; headless runs and scenarios print theirs");
    if (cl.trace && !cl.scenario) throw std::invalid_argument("--trace needs --scenario");
    if (cl.autoplay && cl.scenario) throw std::invalid_argument("--autoplay and --scenario are two different runs");
    // A vehicle counts as asked for by being present. The levels are judged by value, so the full
    // range spelled out is the same as none given.
    if ((cl.vehicle || cl.firstLevel != 1 || cl.lastLevel != core::kLevelCount) && !cl.autoplay)
        throw std::invalid_argument("--levels and --vehicle go with --autoplay");
    return cl;
}

} // namespace app
