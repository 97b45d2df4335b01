// drive_monkey: random play against the real game, checked after every frame
// and every line (Watch.h), with the failing list shrunk and written out as a
// scenario file.
//
//   drive_monkey [--seeds A-B] [--events N] [--jobs J] [--out DIR] [--time-limit SECONDS]
//                [--shrink-tests N] [--assets DIR] [--verbose] [--keep] [--verify-replay]
//   drive_monkey --replay FILE [--assets DIR] [--log]
//   drive_monkey --shrink FILE [--shrink-tests N] [--assets DIR]
//
// --keep keeps every seed's list; --verify-replay replays each passing seed's
// list and requires the same play (frames, levels, ads, payouts) to follow.
//
// Exit status 0 when every seed held every rule, 1 otherwise, 2 for bad arguments.
#include "Campaign.h"

#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using monkey::Options;

std::optional<unsigned> number(const std::string& text) {
    try {
        std::size_t used = 0;
        const unsigned long n = std::stoul(text, &used);
        if (used == text.size()) return static_cast<unsigned>(n);
    } catch (const std::exception&) {}
    return std::nullopt;
}

Options parse(int argc, char** argv) {
    Options o;
    auto value = [&](int& i) -> std::string {
        if (i + 1 >= argc) throw std::invalid_argument(std::string(argv[i]) + " needs a value");
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seeds") {
            const std::string text = value(i);
            const auto dash = text.find('-');
            const auto a = number(text.substr(0, dash));
            const auto b = dash == std::string::npos ? a : number(text.substr(dash + 1));
            if (!a || !b || *a > *b) throw std::invalid_argument("--seeds needs A-B with A <= B, got " + text);
            o.firstSeed = *a, o.lastSeed = *b;
        } else if (arg == "--events") {
            const auto n = number(value(i));
            if (!n) throw std::invalid_argument("--events needs a number");
            o.events = *n;
        } else if (arg == "--jobs") {
            const auto n = number(value(i));
            if (!n || *n < 1) throw std::invalid_argument("--jobs needs a number from 1");
            o.jobs = static_cast<int>(*n);
        } else if (arg == "--shrink-tests") {
            const auto n = number(value(i));
            if (!n) throw std::invalid_argument("--shrink-tests needs a number");
            o.shrinkTests = static_cast<int>(*n);
        } else if (arg == "--time-limit") {
            const auto n = number(value(i));
            if (!n) throw std::invalid_argument("--time-limit needs a number of seconds");
            o.timeLimit = *n;
        } else if (arg == "--out")
            o.out = value(i);
        else if (arg == "--assets")
            o.assets = value(i);
        else if (arg == "--replay")
            o.replay = value(i);
        else if (arg == "--shrink")
            o.shrink = value(i);
        else if (arg == "--verbose")
            o.verbose = true;
        else if (arg == "--keep")
            o.keep = true;
        else if (arg == "--verify-replay")
            o.verifyReplay = true;
        else if (arg == "--log")
            o.log = true;
        else
            throw std::invalid_argument("unknown option " + arg);
    }
    return o;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = parse(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "drive_monkey: " << e.what() << "\n"
                  << "usage: drive_monkey [--seeds A-B] [--events N] [--jobs J] [--out DIR] [--time-limit SECONDS]\n"
                     "                    [--shrink-tests N] [--assets DIR] [--verbose] [--keep] [--verify-replay]\n"
                     "       drive_monkey --replay FILE [--assets DIR] [--log]\n"
                     "       drive_monkey --shrink FILE [--shrink-tests N] [--assets DIR]\n";
        return 2;
    }
    try {
        if (options.replay) return monkey::runReplay(options);
        if (options.shrink) return monkey::runShrink(options);
        return monkey::runSeeds(options);
    } catch (const std::exception& e) {
        std::cerr << "drive_monkey: " << e.what() << "\n";
        return 2;
    }
}
