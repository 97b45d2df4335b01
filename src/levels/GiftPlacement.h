#pragma once
// Where a gift may stand: picking one up opens the reward offer over the
// drive, so the road must run on straight and free of gates for a while
// after it, and the gift must not sit in a bend itself.
#include "levels/LevelData.h"

#include <string>
#include <vector>

namespace levels {

struct GiftRoom {
    float before = 5.0f; // m of the path before the gift that must be straight too
    float after = 25.0f; // m of straight, gate-free path after it
    float mostTurnDegrees = 12.0f;
    float gateDistance = 8.0f; // m: no barrier from the level's "barriers" this near that stretch
};

// One line per gift that breaks the rule, naming it ("gifts[0]: in a bend"); empty when all keep it.
std::vector<std::string> giftProblems(const LevelData& level, const GiftRoom& room = {});

} // namespace levels
