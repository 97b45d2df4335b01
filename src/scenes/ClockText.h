#pragma once
// Drive times as the screens show them: minutes, seconds and tenths, "1:05.3".
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

namespace scenes {

// Appends the time to `out`; once `out` has room, nothing is allocated. By
// hand rather than by a format string: the HUD writes it ten times a second.
inline void appendClock(std::string& out, std::int32_t milliseconds) {
    const std::int32_t tenths = std::max(milliseconds, 0) / 100;
    char minutes[12];
    out.append(minutes, std::to_chars(minutes, minutes + sizeof minutes, tenths / 600).ptr);
    const std::int32_t seconds = tenths / 10 % 60;
    const char rest[] = {':', static_cast<char>('0' + seconds / 10), static_cast<char>('0' + seconds % 10), '.',
                         static_cast<char>('0' + tenths % 10)};
    out.append(rest, sizeof rest);
}

inline std::string clockText(std::int32_t milliseconds) {
    std::string text;
    appendClock(text, milliseconds);
    return text;
}

} // namespace scenes
