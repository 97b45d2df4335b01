#pragma once
// What the scenario runner needs from the game it drives. The game's app layer
// implements it; tests implement small ones.
#include "engine/Runtime.h"

#include <optional>

namespace scenario {

class CommandTable;

class Host {
public:
    virtual ~Host() = default;
    virtual engine::Runtime& runtime() = 0;
    // Boots the game at build index 0, or at `buildIndex`; with an index, the
    // objects that live for the whole run (made by the loading scene in a
    // normal start) are created first.
    virtual void start(std::optional<int> buildIndex) = 0;
    // The game's own commands (ads, consent, driving...), registered before the
    // script is read so that they are checked with the rest of it.
    virtual void addCommands(CommandTable& /*table*/) {}
    // After every frame the script runs: a window draws it here. May throw
    // CommandFailure to end the run (the window was closed).
    virtual void afterFrame() {}
};

} // namespace scenario
