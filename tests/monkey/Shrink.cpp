#include "Shrink.h"

#include <algorithm>

namespace monkey {

// ddmin with complements only: a chunk on its own is rarely a scenario (it
// lacks `start`), so the subsets' tests would be spent for nothing.
ShrinkResult shrink(Lines lines, const std::function<bool(const Lines&)>& fails, int maxTests) {
    ShrinkResult result;
    std::size_t parts = 2;
    while (lines.size() >= 2) {
        const std::size_t chunk = (lines.size() + parts - 1) / parts;
        bool removed = false;
        // From the end: late lines depend on early ones, not the other way round.
        for (std::size_t start = (lines.size() - 1) / chunk * chunk;; start -= chunk) {
            if (result.tests >= maxTests) {
                result.lines = std::move(lines);
                return result;
            }
            Lines candidate(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(start));
            candidate.insert(candidate.end(),
                             lines.begin() + static_cast<std::ptrdiff_t>(std::min(start + chunk, lines.size())),
                             lines.end());
            ++result.tests;
            if (!candidate.empty() && fails(candidate)) {
                lines = std::move(candidate);
                parts = std::max<std::size_t>(parts - 1, 2);
                removed = true;
                break;
            }
            if (start == 0) break;
        }
        if (removed) continue;
        if (chunk == 1) break;
        parts = std::min(parts * 2, lines.size());
    }
    result.lines = std::move(lines);
    result.complete = true;
    return result;
}

} // namespace monkey
