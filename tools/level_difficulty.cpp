// How hard each level is (app/LevelDifficulty.h), as a Markdown table with
// where it asks for the brake and the medals' par times; with --plot FILE.png also the difficulty of each
// level as bars; with --write-medals the par times go into the level files
// (from the hatchback's drive: run it without --vehicle).
//
//   level_difficulty [--assets DIR] [--vehicle K] [--plot FILE.png] [--write-medals]
#include "app/LevelDifficulty.h"
#include "core/Levels.h"
#ifdef DRIVE_LEVEL_PLOT
#include "render/Screenshot.h"
#endif

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Measure = app::LevelDifficulty;

// One level's row: the autopilot's drive and which vehicles' full-throttle lines crash.
struct Row {
    Measure autopilot;
    std::vector<int> crashing;     // vehicles 1..5
    app::FullThrottleRun measured; // the measured vehicle's full-throttle line
    bool needsTheBrake() const { return crashing.size() == static_cast<std::size_t>(core::kVehicleCount); }
};

#ifdef DRIVE_LEVEL_PLOT
// Bars of the difficulty, one per level, on a light card; a finished level's
// bar is blue, a failed one red; a level that needs the brake has an orange cap.
void plot(const std::vector<Row>& rows, const std::filesystem::path& file) {
    const glm::ivec2 size{900, 360};
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size.x * size.y) * 4, 250);
    auto fill = [&](int x0, int y0, int x1, int y1, std::array<std::uint8_t, 3> c) {
        for (int y = std::max(0, y0); y < std::min(size.y, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(size.x, x1); ++x) {
                std::uint8_t* q = &px[static_cast<std::size_t>((y * size.x + x) * 4)];
                q[0] = c[0], q[1] = c[1], q[2] = c[2], q[3] = 255;
            }
    };
    float top = 0.0f;
    for (const Row& r : rows) top = std::max(top, r.autopilot.score);
    const int left = 30, bottom = size.y - 30, height = size.y - 60;
    const int pitch = (size.x - 2 * left) / static_cast<int>(std::max<std::size_t>(rows.size(), 1));
    fill(left, bottom, size.x - left, bottom + 2, {60, 60, 60});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Measure& m = rows[i].autopilot;
        const int h = static_cast<int>(std::lround(m.score / std::max(top, 1e-3f) * static_cast<float>(height)));
        const int x = left + static_cast<int>(i) * pitch;
        fill(x + 3, bottom - h, x + pitch - 3, bottom,
             m.finished ? std::array<std::uint8_t, 3>{40, 110, 200} : std::array<std::uint8_t, 3>{200, 50, 40});
        if (rows[i].needsTheBrake()) fill(x + 3, bottom - h, x + pitch - 3, bottom - h + 8, {240, 140, 30});
        // A tick under every fifth level.
        if ((i + 1) % 5 == 0) fill(x + pitch / 2 - 1, bottom + 4, x + pitch / 2 + 1, bottom + 14, {60, 60, 60});
    }
    render::writePng(file, size, px);
}
#endif

// The autopilot's drive of `level` with `vehicle`, and the autopilot's line
// at full throttle (never lifting, never braking) with every vehicle.
Row measureRow(const std::filesystem::path& assets, int level, int vehicle) {
    Row row{app::measureLevel(assets, level, vehicle), {}, {}};
    for (int k = 1; k <= core::kVehicleCount; ++k) {
        const app::FullThrottleRun run = app::driveFullThrottle(assets, level, k);
        if (run.crashed) row.crashing.push_back(k);
        if (k == vehicle) row.measured = run;
    }
    return row;
}

// The brake is needed where the full-throttle line crashes with every
// vehicle: "yes", "some" (with the vehicles that crash) or "no"; then where
// the measured vehicle crashed flat out, and where its autopilot pressed the
// brake before that place.
std::string brakingColumns(const Row& row) {
    const std::string need = row.needsTheBrake()    ? "yes"
                             : row.crashing.empty() ? "no"
                                                    : fmt::format("some ({})", fmt::join(row.crashing, ", "));
    const app::FullThrottleRun& full = row.measured;
    const std::string flatOut = full.crashed
                                    ? fmt::format("crash at {:.0f} m, {:.0f} km/h", full.along, full.speed * 3.6f)
                                : full.finished ? "finish"
                                                : "neither";
    const auto brake = app::brakeBeforeCrash(row.autopilot, full);
    const std::string brakes =
        brake ? fmt::format("{:.0f} m, {:.0f} km/h", brake->along, brake->speed * 3.6f) : std::string("-");
    return fmt::format("{} | {} | {}", need, flatOut, brakes);
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path assets = DRIVE_ASSET_DIR;
    std::filesystem::path plotFile;
    int vehicle = 1;
    bool writeMedals = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--write-medals")
            writeMedals = true;
        else if (i + 1 < argc && arg == "--assets")
            assets = argv[++i];
        else if (i + 1 < argc && arg == "--vehicle")
            vehicle = std::clamp(std::atoi(argv[++i]), 1, core::kVehicleCount);
        else if (i + 1 < argc && arg == "--plot")
            plotFile = argv[++i];
        else {
            std::cerr << "usage: level_difficulty [--assets DIR] [--vehicle K] [--plot FILE.png] [--write-medals]\n";
            return 2;
        }
    }
    if (writeMedals && vehicle != 1) {
        std::cerr
            << "level_difficulty: the medals are the hatchback's (vehicle 1); --write-medals takes no --vehicle\n";
        return 2;
    }
    std::vector<Row> rows;
    std::cout
        << "| Level | Title | Time (s) | Least room (m) | Peak steer | Mean steer | Difficulty | Needs the brake | "
           "Full throttle | Autopilot brakes | Gold | Silver | Bronze |\n"
        << "|---:|---|---:|---:|---:|---:|---:|---|---|---|---:|---:|---:|\n";
    bool allFinished = true;
    for (int level = 1; level <= core::kLevelCount; ++level) {
        const Row row = measureRow(assets, level, vehicle);
        const Measure& m = row.autopilot;
        allFinished = allFinished && m.finished;
        const levels::ParTimes par = app::parTimesFor(m.seconds);
        std::cout << fmt::format(
            "| {} | {} | {:.1f}{} | {:.2f} | {:.2f} | {:.3f} | {:.2f} | {} | {:.1f} | {:.1f} | {:.1f} |\n", m.level,
            m.title, m.seconds, m.finished ? "" : " (not finished)", m.clearance, m.peakSteer, m.meanSteer, m.score,
            brakingColumns(row), par.gold, par.silver, par.bronze);
        if (writeMedals && m.finished) {
            const std::filesystem::path file = assets / "levels" / fmt::format("level{:02}.json", level);
            std::ifstream in(file, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // Read whole and changed before the file is opened for writing.
            std::string changed;
            try {
                changed = app::withMedals(text, par);
            } catch (const std::invalid_argument& e) {
                std::cerr << "level_difficulty: " << file.string() << ": " << e.what() << "\n";
                return 1;
            }
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            if (!(out << changed)) {
                std::cerr << "level_difficulty: " << file.string() << ": the medals could not be written\n";
                return 1;
            }
        }
        rows.push_back(row);
    }
#ifdef DRIVE_LEVEL_PLOT
    if (!plotFile.empty()) plot(rows, plotFile);
#endif
    return allFinished ? 0 : 1;
}
