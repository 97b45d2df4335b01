#include "app/CommandLine.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace app {

const char* const kUsage =
    "usage: drive [--headless] [--autoplay [--levels A-B] [--vehicle K]] [--scenario FILE [--trace]]\n"
    "             [--data-dir DIR] [--assets DIR]\n"
    "  --headless        run without a window\n"
    "  --autoplay        play the game from start-up: menu, vehicle, each level by the autopilot,\n"
    "                    the ads the game shows; a line per level and a summary\n"
    "  --levels A-B      the levels the autoplay plays (default 1-30)\n"
    "  --vehicle K       the vehicle (1-5) the autoplay drives (default: the newest unlocked)\n"
    "  --scenario FILE   run a scenario script (implies --headless)\n"
    "  --trace           with --scenario: also print engine trace events\n"
    "  --data-dir DIR    keep progress in DIR (default: the user's data folder;\n"
    "                    a scenario without it uses a fresh temporary folder)\n"
    "  --assets DIR      read levels and vehicles from DIR\n";

namespace {
std::optional<int> wholeNumber(const std::string& text) {
    int n = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc{} || p != text.data() + text.size()) return std::nullopt;
    return n;
}
} // namespace

CommandLine parseCommandLine(int argc, const char* const argv[]) {
    CommandLine cl;
    auto value = [&](int& i, std::string_view option) -> std::string {
        if (i + 1 >= argc) throw std::invalid_argument(std::string(option) + " needs a value");
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--headless") cl.headless = true;
        else if (arg == "--trace") cl.trace = true;
        else if (arg == "--scenario") cl.scenario = value(i, arg), cl.headless = true;
        else if (arg == "--data-dir") cl.dataFolder = value(i, arg);
        else if (arg == "--assets") cl.assetFolder = value(i, arg);
        else if (arg == "--autoplay") cl.autoplay = true, cl.headless = true;
        else if (arg == "--levels") {
            const std::string text = value(i, arg);
            const auto dash = text.find('-');
            const auto first = dash == std::string::npos ? std::nullopt : wholeNumber(text.substr(0, dash));
            const auto last = dash == std::string::npos ? std::nullopt : wholeNumber(text.substr(dash + 1));
            if (!first || !last || *first < 1 || *last > 30 || *first > *last)
                throw std::invalid_argument("--levels needs A-B with 1 <= A <= B <= 30, got " + text);
            cl.firstLevel = *first;
            cl.lastLevel = *last;
        } else if (arg == "--vehicle") {
            const std::string text = value(i, arg);
            const auto k = wholeNumber(text);
            if (!k || *k < 1 || *k > 5) throw std::invalid_argument("--vehicle needs a number from 1 to 5, got " + text);
            cl.vehicle = *k;
        } else if (arg == "--help" || arg == "-h") cl.help = true;
        else throw std::invalid_argument("unknown option " + std::string(arg));
    }
    if (cl.trace && !cl.scenario) throw std::invalid_argument("--trace needs --scenario");
    if (cl.autoplay && cl.scenario) throw std::invalid_argument("--autoplay and --scenario are two different runs");
    if ((cl.vehicle || cl.firstLevel != 1 || cl.lastLevel != 30) && !cl.autoplay)
        throw std::invalid_argument("--levels and --vehicle go with --autoplay");
    return cl;
}

} // namespace app
