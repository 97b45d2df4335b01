// The cold start as a player pays it: the whole `drive` process from exec to
// exit for a scenario that starts the menu and runs its first frame, measured
// as the process's own CPU time (user + system, from wait4) over repeated
// runs. Beside it, in the same run, the level files read and checked in
// process, and the check alone over the same parsed levels: the check's share
// of a start. DRIVE_START_BINARY=PATH measures another build of drive instead.
#include "content/GameContent.h"
#include "core/Levels.h"
#include "levels/LevelCheck.h"
#include "levels/LevelFile.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// CPU seconds of one whole run of `drive --headless --scenario FILE`, or a negative number on failure.
double processCpuSeconds(const fs::path& scenario) {
    const char* other = std::getenv("DRIVE_START_BINARY"); // to measure another build the same way
    const std::string drive = other != nullptr && *other != 0 ? other : DRIVE_BINARY, headless = "--headless",
                      option = "--scenario", file = scenario.string();
    char* argv[] = {const_cast<char*>(drive.c_str()), const_cast<char*>(headless.c_str()),
                    const_cast<char*>(option.c_str()), const_cast<char*>(file.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, drive.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1.0;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_ProcessStartToMenuFirstFrame(benchmark::State& state) {
    const fs::path scenario = fs::temp_directory_path() / ("drive-start-" + std::to_string(getpid()) + ".scenario");
    {
        std::ofstream out(scenario);
        out << "start 1\nframes 1\n";
    }
    double total = 0.0;
    for (auto _ : state) {
        const double cpu = processCpuSeconds(scenario);
        if (cpu < 0.0) {
            state.SkipWithError("drive did not run the scenario to its end");
            break;
        }
        state.SetIterationTime(cpu);
        total += cpu;
    }
    fs::remove(scenario);
    state.counters["cpu_ms"] = benchmark::Counter(1e3 * total / static_cast<double>(state.iterations()));
}

levels::VehicleEnvelope largestVehicle() {
    return content::largestOf(content::readVehicles(fs::path(DRIVE_ASSET_DIR) / "vehicles.json"));
}

void BM_ReadAndCheckLevelFiles(benchmark::State& state) {
    const levels::VehicleEnvelope vehicle = largestVehicle();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            levels::readLevelFolder(fs::path(DRIVE_ASSET_DIR) / "levels", core::kLevelCount, vehicle));
}

void BM_CheckLevelsOnly(benchmark::State& state) {
    const levels::VehicleEnvelope vehicle = largestVehicle();
    const auto levels = levels::readLevelFolder(fs::path(DRIVE_ASSET_DIR) / "levels", core::kLevelCount, vehicle);
    for (auto _ : state)
        for (const levels::LevelData& level : levels) levels::checkLevel(level, "level", vehicle);
}

} // namespace

BENCHMARK(BM_ProcessStartToMenuFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_ReadAndCheckLevelFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckLevelsOnly)->Unit(benchmark::kMillisecond);
