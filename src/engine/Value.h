#pragma once
// A loosely typed value for configuration, scenario expectations and session values:
// the four kinds a scene field can hold.
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

using Value = std::variant<bool, std::int64_t, double, std::string>;

std::string toText(const Value& value);
// Parses a scenario/config literal: true/false, an integer, a real, or a text
// (already unquoted by the caller when it was quoted).
Value parseValue(const std::string& text, bool quoted);

} // namespace engine
