#pragma once

namespace render {

// Which point of a line of text its given x is: its left end, middle or right end.
enum class Align { Left, Centre, Right };

} // namespace render
