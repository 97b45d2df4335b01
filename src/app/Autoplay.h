#pragma once
// The headless main job: the game played from start-up as a player would,
// through the loading scene and the menu (Play, the vehicle arrows, select,
// a level), the autopilot finishing each level with the on-screen controls,
// the next-level button, and the sandbox viewer watching the ads the chains
// show. One progress line per level, a summary at the end.
#include "core/Levels.h"

#include <iosfwd>
#include <optional>

namespace app {

class GameSession;

struct AutoplayOptions {
    int firstLevel = 1;
    int lastLevel = core::kLevelCount;
    std::optional<int> vehicle; // none: the newest vehicle unlocked so far
    int attemptsPerLevel = 3;
};

// Returns 0 when every level of the range was completed, 1 otherwise.
int runAutoplay(GameSession& session, const AutoplayOptions& options, std::ostream& out);

} // namespace app
