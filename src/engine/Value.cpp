/*
 * Converts Values to plain text and literals back to Values, trying the strictest reading first
 * and keeping as text whatever fits none.
 */
#include "engine/Value.h"

#include "engine/DecimalText.h"

#include <fmt/format.h>
#include <charconv>

namespace engine {

std::string toText(const Value& value) {
    struct Visitor {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return fmt::format("{}", d); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

Value parseValue(const std::string& text, bool quoted) {
    if (quoted) return text;
    if (text == "true") return true;
    if (text == "false") return false;
    std::int64_t i = 0;
    const char* end = text.data() + text.size();
    // The whole text must be consumed: "12" is an integer, but "12.5" stops at the point and goes
    // on to parseDecimal, as does an integer too big for 64 bits.
    if (auto [p, ec] = std::from_chars(text.data(), end, i); ec == std::errc{} && p == end) return i;
    if (const auto d = parseDecimal(text)) return *d;
    return text;
}

} // namespace engine
