#pragma once
// The commands the engine alone can serve. The game's own (ads, consent, app,
// drive) come through Host::addCommands.
#include "scenario/CommandTable.h"

namespace scenario {

// platform, store, static, config, start, clock
void addSetupCommands(CommandTable& table);
// wait, frames, call, key, drag, touches. Frames each runs, with n = SECONDS × 60
// rounded: wait n; key release 1; key hold max(1, n) with the key down, then 1
// with its release; drag max(2, n) in contact, then 1 with the release;
// touches max(1, n) down, then 1 lifting them. `call` runs none.
void addPlayCommands(CommandTable& table);
// expect …
void addExpectCommands(CommandTable& table);

inline void addBuiltinCommands(CommandTable& table) {
    addSetupCommands(table);
    addPlayCommands(table);
    addExpectCommands(table);
}

} // namespace scenario
