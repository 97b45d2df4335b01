#pragma once
// Reading a command's words, and the checks that go with them. Checks return
// the reason a word is bad (CheckResult), so a command's check reads as a
// list of them; run() converts the words again, knowing they passed.
#include "engine/Value.h"
#include "scenario/CommandTable.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace scenario {

// An unquoted integer.
std::optional<std::int64_t> integerOf(const Word& word);
// An unquoted integer or real.
std::optional<double> numberOf(const Word& word);
// A literal as the game's fields hold it: true/false, an integer, a real, or a
// text (a quoted word is always a text).
engine::Value valueOf(const Word& word);

// "Class.NAME" split at its first dot.
struct Qualified {
    std::string owner;
    std::string member;
};
std::optional<Qualified> qualifiedOf(const Word& word);

CheckResult needInteger(const Word& word, std::string_view what,
                        std::int64_t min = std::numeric_limits<std::int64_t>::min(),
                        std::int64_t max = std::numeric_limits<std::int64_t>::max());
CheckResult needNumber(const Word& word, std::string_view what, double min = -std::numeric_limits<double>::infinity());
CheckResult needOneOf(const Word& word, std::string_view what, std::initializer_list<std::string_view> choices);

// The word as a script would write it, for messages: quoted when it was.
std::string shown(const Word& word);

} // namespace scenario
