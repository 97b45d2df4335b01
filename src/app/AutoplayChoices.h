#pragma once
// The levels and vehicle asked for on the command line, held against what the
// store has unlocked: the autoplay plays only what a player could choose.
#include "app/Autoplay.h"

namespace engine {
class PrefStore;
}

namespace app {

// Throws BadCommandLine naming --levels or --vehicle when the first level asked
// for is not open yet or the vehicle asked for is still locked.
void checkAutoplayChoices(const engine::PrefStore& store, const AutoplayOptions& options);

} // namespace app
