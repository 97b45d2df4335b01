#pragma once
// Drive times as the screens show them: minutes, seconds and tenths, "1:05.3".
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

namespace scenes {

// Appends the time to `out`; once `out` has room, nothing is allocated.
inline void appendClock(std::string& out, std::int32_t milliseconds) {
    const std::int32_t tenths = std::max(milliseconds, 0) / 100;
    fmt::format_to(std::back_inserter(out), "{}:{:02}.{}", tenths / 600, tenths / 10 % 60, tenths % 10);
}

inline std::string clockText(std::int32_t milliseconds) {
    std::string text;
    appendClock(text, milliseconds);
    return text;
}

} // namespace scenes
