/*
 * Settles a try once and traces the result.
 */
#include "gameplay/Attempt.h"

#include "engine/Runtime.h"

namespace gameplay {

bool Attempt::decide(Outcome outcome) {
    // Open let through would be traced as a crash yet leave the try undecided.
    if (decided() || outcome == Outcome::Open) return false;
    outcome_ = outcome;
    runtime().trace().emit(outcome == Outcome::Finished ? "attempt finished" : "attempt crashed");
    return true;
}

} // namespace gameplay
