#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace app {

const char* const kUsage =
    "usage: drive [--headless] [--scenario FILE] [--data-dir DIR] [--trace] [--assets DIR] [--seconds S]\n"
    "  --headless        run without a window\n"
    "  --scenario FILE   run a scenario script (implies --headless)\n"
    "  --data-dir DIR    keep progress in DIR (default: the user's data folder;\n"
    "                    a scenario without it uses a fresh temporary folder)\n"
    "  --trace           with --scenario: also print engine trace events\n"
    "  --assets DIR      read levels and vehicles from DIR\n"
    "  --seconds S       how long a plain headless run plays (default 10)\n";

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
        else if (arg == "--seconds") {
            const std::string text = value(i, arg);
            double s = 0;
            auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), s);
            if (ec != std::errc{} || p != text.data() + text.size() || !std::isfinite(s) || s < 0)
                throw std::invalid_argument("--seconds needs a non-negative number, got " + text);
            cl.seconds = s;
        } else if (arg == "--help" || arg == "-h") cl.help = true;
        else throw std::invalid_argument("unknown option " + std::string(arg));
    }
    if (cl.trace && !cl.scenario) throw std::invalid_argument("--trace needs --scenario");
    return cl;
}

} // namespace app
