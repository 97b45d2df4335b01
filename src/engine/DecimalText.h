#pragma once
// Reads a whole text as a decimal number, as std::from_chars does for a double:
// no leading space or '+', no hexadecimal, and nothing left over. The web
// toolchain's standard library has no floating-point from_chars, so every
// decimal the game reads from text goes through here.
#include <optional>
#include <string_view>

namespace engine {

std::optional<double> parseDecimal(std::string_view text);

} // namespace engine
