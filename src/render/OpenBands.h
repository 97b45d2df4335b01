#pragma once
// What opaque rectangles painted over a window area leave open of it, as a few
// rectangles that do not overlap. Drawn one at a time under a scissor, the 3D
// world is never rasterized under a panel's card: a software renderer pays
// for every pixel a triangle touches, even where the depth test then hides it.
#include "render/Rect.h"

#include <array>
#include <cstddef>
#include <span>

namespace render {

class OpenBands {
public:
    // Each band costs a pass over the world's draw calls.
    static constexpr std::size_t kMost = 6;

    explicit OpenBands(Rect visible = {});
    // Cuts `cover` out of the open area. False, with nothing cut, where that
    // would leave more than kMost bands.
    bool cut(const Rect& cover);
    std::span<const Rect> bands() const { return {bands_.data(), count_}; }

private:
    std::array<Rect, kMost> bands_{};
    std::size_t count_ = 0;
};

} // namespace render
