/*
 * Reads the script through the engine's size-limited reader and turns a read failure into a
 * command-line error that names the option.
 */
#include "app/ScenarioFile.h"

#include "app/CommandLine.h"
#include "engine/TextFile.h"
#include "scenario/Runner.h"

namespace app {

std::string readScenarioFile(const std::filesystem::path& file) {
    try {
        return engine::readWholeFile(file, scenario::kMaxScriptBytes);
    } catch (const engine::FileReadError& e) {
        throw BadCommandLine("--scenario " + file.string() + ": " + e.what());
    }
}

} // namespace app
