#include "render/OpenBands.h"

#include <algorithm>

namespace render {

namespace {
bool empty(const Rect& r) { return r.max.x <= r.min.x || r.max.y <= r.min.y; }

bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
} // namespace

OpenBands::OpenBands(Rect visible) {
    if (!empty(visible)) bands_[count_++] = visible;
}

bool OpenBands::cut(const Rect& cover) {
    // Each band the cover overlaps becomes what is left of it: the rows above
    // and below the cover at the band's full width, and the two sides between.
    std::array<Rect, kMost> next{};
    std::size_t count = 0;
    const auto keep = [&](const Rect& r) {
        if (empty(r)) return true;
        if (count == kMost) return false;
        next[count++] = r;
        return true;
    };
    for (const Rect& band : bands()) {
        if (!overlap(band, cover)) {
            if (!keep(band)) return false;
            continue;
        }
        const float top = std::max(band.min.y, cover.min.y), bottom = std::min(band.max.y, cover.max.y);
        if (!keep({band.min, {band.max.x, top}}) || !keep({{band.min.x, bottom}, band.max}) ||
            !keep({{band.min.x, top}, {cover.min.x, bottom}}) || !keep({{cover.max.x, top}, {band.max.x, bottom}}))
            return false;
    }
    bands_ = next;
    count_ = count;
    return true;
}

} // namespace render
