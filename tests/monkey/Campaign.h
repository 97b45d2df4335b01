#pragma once
// The three things drive_monkey does (see main.cpp): play seeds, replay a
// written-out list, shrink one further.
//
// Each seed plays in a child process of its own, writing each line to
// OUT/seed-S.partial before it runs it, so that a crash or a sanitizer report
// still leaves the list that led to it. A failing seed is shrunk (each trial a
// child again) and written to OUT/seed-S.scenario.
#include <filesystem>
#include <optional>

namespace monkey {

struct Options {
    unsigned firstSeed = 1;
    unsigned lastSeed = 4;
    long events = 500;
    int jobs = 1;
    std::filesystem::path out = "monkey-findings";
    std::filesystem::path assets = DRIVE_ASSET_DIR;
    double timeLimit = 0; // seconds; 0: none
    int shrinkTests = 400;
    bool verbose = false;
    bool keep = false;         // keep every seed's list, not only the failing ones
    bool verifyReplay = false; // replay every passing seed's list: the same play must follow
    bool log = false;          // with a replay, print the game's log
    std::optional<std::filesystem::path> replay;
    std::optional<std::filesystem::path> shrink;
};

// Exit statuses: 0 every rule held, 1 a rule broke (or a replay differed).
int runSeeds(const Options& options);
int runReplay(const Options& options);
int runShrink(const Options& options);

} // namespace monkey
