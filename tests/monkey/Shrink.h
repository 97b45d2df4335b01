#pragma once
// Delta debugging over a failing list of lines: removes ever smaller chunks
// while the list still fails, down to single lines, so that the result fails
// and no one line of it can go (within the test budget). Order is kept: a
// scenario's lines depend on what came before them.
#include <functional>
#include <string>
#include <vector>

namespace monkey {

using Lines = std::vector<std::string>;

struct ShrinkResult {
    Lines lines;
    int tests = 0;         // how often `fails` ran
    bool complete = false; // every single line was tried (the budget did not run out)
};

// `fails(lines)` must hold for `lines` on entry.
ShrinkResult shrink(Lines lines, const std::function<bool(const Lines&)>& fails, int maxTests);

} // namespace monkey
