#pragma once
// One try at a level, from the gameplay scene's start until the scene is left
// or loaded again (Retry, next level, the menu): the first trigger to fire,
// the finish or a crash, decides how it ends, and any later one is turned
// away. A car that slides into the finish after a crash, or touches a barrier
// after the finish released it, earns nothing more.
#include "engine/Behaviour.h"

#include <string_view>

namespace gameplay {

class Attempt : public engine::BehaviourOf<Attempt> {
public:
    static constexpr std::string_view kTypeName = "Attempt";

    enum class Outcome { Open, Finished, Crashed };

    // True for the first outcome of the try; false (and no change) once one is decided.
    bool decide(Outcome outcome);
    Outcome outcome() const { return outcome_; }
    bool decided() const { return outcome_ != Outcome::Open; }

private:
    Outcome outcome_ = Outcome::Open;
};

} // namespace gameplay
