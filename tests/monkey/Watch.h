#pragma once
// The rules random play holds the game to, checked on every store write, at
// the end of every frame and between script lines:
//
//   "LevelCompleted" changes only by +1; "Cash" never goes down; "RateUs" is
//   only ever 0..3; a "buy" key is only ever written 1; once a vehicle is
//   selected exactly one of "car1".."car5" is 1 (and the others 0);
//   MainMenu.CurrentLevel is 1..30 whenever the scene "GamePlay" is entered;
//   the ad cover `adLoadingScreen` is never up more than 3 s of real time
//   after the last ad event while no delayed show is pending; no payout event
//   gives more than one grant; every log line and trace event (every store
//   write, activation, sound, ad call...) comes from the main thread.
//
// An engine system of the runtime it watches, so that it sees every frame
// without a hook in the engine. The first broken rule is kept; nothing is
// thrown into the game.
#include "engine/System.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Runtime;
}

namespace monkey {

// What the run reached, for the report.
struct Coverage {
    long gameplayStarts = 0;
    long completions = 0; // the complete panel came up
    long failures = 0;    // the failed panel came up
    long adShows = 0;     // full-screen shows handed to a network
    long payouts = 0;
    long grants = 0;
};

struct Violation {
    std::string rule;    // stable from run to run: what a shrunk list must still break
    std::string message; // what was seen
};

class Watch : public engine::System {
public:
    static constexpr double kCoverLimitSeconds = 3.0;
    // However many ad events come, the cover is up for at most this long in all
    // outside the manager's delayed shows (rule "cover-bound"): the longest ad
    // flow random play makes, a show's answer (up to 2.5 s) and a secondary
    // load's (up to 6 s), with room to spare. A cover kept up by events of
    // other ads (banners loading, say) is still a cover left up.
    static constexpr double kCoverBoundSeconds = 12.0;

    // Listens to the runtime's log and trace (the trace's only sink) from now on.
    explicit Watch(engine::Runtime& runtime);
    ~Watch() override;

    // The game starts now: values stored before it are an earlier run's.
    void arm();
    // Between two script lines (a button handler runs between frames).
    void afterLine();
    // Random play found the game failing in a way the rules do not cover.
    void report(std::string rule, std::string message);

    void beginFrame(double realTime) override;
    void endFrame() override;

    const std::optional<Violation>& violation() const;
    // A full-screen ad is coming up, on screen, or not yet answered: nobody
    // can tap the game's buttons through it.
    bool adBusy() const;
    const Coverage& coverage() const;

private:
    struct State;
    std::shared_ptr<State> state_; // shared with the sinks, which outlive this system
};

} // namespace monkey
