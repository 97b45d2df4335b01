#pragma once
// One run of random play or of a list of lines: a fresh game session (store
// in memory, session values at their start), the runner fed one line at a
// time, and the watch checking after every frame and every line.
#include "LineRunner.h"
#include "Watch.h"
#include "app/GameSession.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace monkey {

// A line that ran to its end, or an autopilot stretch that ended short (its
// goal not reached in time): random play goes on after it, a file run by
// `drive` stops there.
enum class Ran { Fully, Short };

class Play {
public:
    // The game's log goes to `log` (nothing when null).
    explicit Play(const std::filesystem::path& assetFolder, std::ostream* log = nullptr);
    ~Play();

    // Runs one line and checks; false once a rule is broken (see violation()).
    bool step(const std::string& line, Ran* ran = nullptr);

    engine::Runtime& runtime() { return session_->runtime(); }
    const Watch& watch() const { return *watch_; }
    const std::optional<Violation>& violation() const { return watch_->violation(); }

private:
    std::unique_ptr<std::ostream> discard_;
    std::unique_ptr<app::GameSession> session_;
    Watch* watch_; // owned by the session's runtime
    std::unique_ptr<LineRunner> runner_;
};

} // namespace monkey
