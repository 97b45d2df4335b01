#pragma once
// The version of the Bullet library the game runs with, for `drive --version`.
#include <string>

namespace physics {

// "3.24" and the like.
std::string bulletVersion();

} // namespace physics
