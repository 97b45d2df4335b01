/*
 * Two builds of one parser, which must accept the same plain decimals.
 */
#include "engine/DecimalText.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace engine {

#if defined(__EMSCRIPTEN__)
// strtod accepts more than from_chars: refuse what it alone would take.
std::optional<double> parseDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const char first = text.front();
    // strtod would skip leading space and take a plus sign, which from_chars refuses.
    if (first == '+' || first == ' ' || first == '\t' || first == '\n' || first == '\r' || first == '\f' ||
        first == '\v')
        return std::nullopt;
    // Without this, strtod would read "0x10" as 16, where from_chars stops at the x.
    if (text.find_first_of("xXpP") != std::string_view::npos) return std::nullopt;
    const std::string copy(text); // strtod needs the terminating zero
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}
#else
std::optional<double> parseDecimal(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    // For "1.5s" the number parses but p stops at the s, so the text is refused.
    if (ec != std::errc{} || p != end) return std::nullopt;
    return value;
}
#endif

} // namespace engine
