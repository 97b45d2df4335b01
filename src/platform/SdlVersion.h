#pragma once
// The version of the SDL library the window runs on (the one loaded, not the
// one built against), for `drive --version`.
#include <string>

namespace platform {

std::string sdlVersion();

} // namespace platform
