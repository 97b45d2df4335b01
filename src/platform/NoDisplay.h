#pragma once
// Thrown when no window or OpenGL context can be made: the caller plays
// headless instead.
#include <stdexcept>
#include <string>

namespace platform {

class NoDisplay : public std::runtime_error {
public:
    explicit NoDisplay(const std::string& why) : std::runtime_error(why) {}
};

} // namespace platform
