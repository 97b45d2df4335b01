#pragma once
// The process's exit statuses, as the scenario format and the command line's
// help list them; every place that ends a run returns one of these.
namespace scenario::exit_status {

inline constexpr int kOk = 0;               // every command ran and every expectation held; the game ended normally
inline constexpr int kNotHeld = 1;          // an expectation did not hold; the autoplay failed a level
inline constexpr int kBadInput = 2;         // a bad scenario script or command line
inline constexpr int kGameFailed = 3;       // the game could not run, or it threw while a command ran
inline constexpr int kNoScreenshot = 4;     // a screenshot was not written
inline constexpr int kProgressNotSaved = 5; // the run ended, but some of its progress is not on disk

} // namespace scenario::exit_status
