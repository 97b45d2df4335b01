#pragma once
// The script given with --scenario, read whole before the run.
#include <filesystem>
#include <string>

namespace app {

// Throws BadCommandLine naming the file and why it cannot be a script: a
// folder, missing or unreadable, or past the runner's size limit.
std::string readScenarioFile(const std::filesystem::path& file);

} // namespace app
