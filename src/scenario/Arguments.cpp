/*
 * Converts the words of a script line and words the reasons for refusing one. integerOf, numberOf
 * and qualifiedOf return nothing for a word they cannot take, and the need functions turn that
 * into a message, adding a range where one applies. A command may dereference a conversion at run
 * time only if its check put the same word through the same converter.
 */
#include "scenario/Arguments.h"

#include "engine/DecimalText.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>

namespace scenario {

std::optional<std::int64_t> integerOf(const Word& word) {
    if (word.quoted) return std::nullopt;
    std::int64_t value = 0;
    const char* end = word.text.data() + word.text.size();
    // from_chars stops at the first character that does not fit, so the test against end is what
    // refuses "12abc" and "1.5". An integer beyond 64 bits comes back as an error.
    auto [p, ec] = std::from_chars(word.text.data(), end, value);
    if (ec != std::errc{} || p != end) return std::nullopt;
    return value;
}

std::optional<double> numberOf(const Word& word) {
    if (word.quoted) return std::nullopt;
    const auto value = engine::parseDecimal(word.text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

engine::Value valueOf(const Word& word) { return engine::parseValue(word.text, word.quoted); }

std::optional<Qualified> qualifiedOf(const Word& word) {
    const std::size_t dot = word.text.find('.');
    // Both sides must be non-empty: ".b" and "A." are refused, while "A.b.c" gives the owner A and
    // the member b.c.
    if (word.quoted || dot == std::string::npos || dot == 0 || dot + 1 == word.text.size()) return std::nullopt;
    return Qualified{word.text.substr(0, dot), word.text.substr(dot + 1)};
}

CheckResult needInteger(const Word& word, std::string_view what, std::int64_t min, std::int64_t max) {
    const auto value = integerOf(word);
    if (!value) return fmt::format("{} must be an integer, not {}", what, shown(word));
    if (*value < min || *value > max) return fmt::format("{} must be from {} to {}, not {}", what, min, max, *value);
    return std::nullopt;
}

CheckResult needNumber(const Word& word, std::string_view what, double min) {
    const auto value = numberOf(word);
    if (!value) return fmt::format("{} must be a number, not {}", what, shown(word));
    if (*value < min) return fmt::format("{} must be at least {}, not {}", what, min, word.text);
    return std::nullopt;
}

CheckResult needOneOf(const Word& word, std::string_view what, std::initializer_list<std::string_view> choices) {
    if (!word.quoted)
        for (std::string_view choice : choices)
            if (word.text == choice) return std::nullopt;
    return fmt::format("{} must be {}, not {}", what, fmt::join(choices, " or "), shown(word));
}

std::string shown(const Word& word) { return word.quoted ? fmt::format("\"{}\"", word.text) : word.text; }

} // namespace scenario
