#pragma once
// The version of the SQLite library the preference store runs on, for `drive --version`.
#include <string>

namespace engine {

std::string sqliteVersion();

} // namespace engine
