// Every autopilot drive of the thirty levels with the five vehicles, as the
// autopilot test drives them, one line each: finished, barrier touched, game
// time, frames, the car's final position in hexadecimal, and a hash of the
// car's position and inputs after every frame. A change meant to leave the
// driving alone is checked bit for bit by comparing this output with the one
// of the build before it:
//
//   autopilot_drives [--assets DIR] [--level N] > after.txt && diff before.txt after.txt
#include "app/GameSession.h"
#include "core/CrossSceneState.h"
#include "core/Levels.h"
#include "core/SceneIndex.h"
#include "gameplay/Autopilot.h"
#include "rewards/GamePlayRewardManager.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleControls.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

constexpr double kTimeLimit = 120.0; // s of game time, as a scenario's `drive autopilot` allows

// FNV-1a over the bits of each value.
class Hash {
public:
    void add(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits); // std::bit_cast, which the web build's library lacks
        for (int shift = 0; shift < 32; shift += 8) {
            value_ ^= (bits >> shift) & 0xffu;
            value_ *= 1099511628211ull;
        }
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

std::string drive(const std::filesystem::path& assets, int level, int vehicle) {
    app::GameSession session(app::SessionOptions{assets, std::nullopt});
    engine::Runtime& rt = session.runtime();
    rt.store().writeInt(fmt::format("car{}", vehicle), 1);
    rt.store().writeInt("startpanel", 1);
    core::crossScene(rt).CurrentLevel = level;
    session.start(core::kGamePlay);
    auto* controls = rt.findObjectOfType<vehicle::VehicleControls>();
    if (!controls) return fmt::format("level {:02} vehicle {}: no driving controls", level, vehicle);
    gameplay::Autopilot autopilot(rt, session.content().levels.at(static_cast<std::size_t>(level - 1)), *controls);
    Hash hash;
    long frames = 0;
    while (rt.time().time < kTimeLimit && !autopilot.finished() && !autopilot.touchedBarrier()) {
        // A gift's offer holds the car: the player says no thanks and drives on.
        if (auto* offers = rt.findObjectOfType<rewards::GamePlayRewardManager>())
            if (offers->rewardPannel && offers->rewardPannel->activeSelf()) offers->ClosePannel();
        autopilot.drive();
        rt.frame();
        ++frames;
        if (const auto* car = rt.findObjectOfType<vehicle::VehicleController>()) {
            const engine::Vec3 p = car->transform().position();
            for (const float v : {p.x, p.y, p.z, car->throttle(), car->brake(), car->steer()}) hash.add(v);
        }
    }
    engine::Vec3 end{0.0f};
    if (const auto* car = rt.findObjectOfType<vehicle::VehicleController>()) end = car->transform().position();
    return fmt::format(
        "level {:02} vehicle {}: finished {} barrier {} time {:.9f} s frames {} at {:a} {:a} {:a} hash {:016x}", level,
        vehicle, autopilot.finished(), autopilot.touchedBarrier(), rt.time().time, frames, end.x, end.y, end.z,
        hash.value());
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path assets = DRIVE_ASSET_DIR;
    int only = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 < argc && arg == "--assets")
            assets = argv[++i];
        else if (i + 1 < argc && arg == "--level")
            only = std::atoi(argv[++i]);
        else {
            std::cerr << "usage: autopilot_drives [--assets DIR] [--level N]\n";
            return 2;
        }
    }
    if (only < 0 || only > core::kLevelCount) {
        std::cerr << "autopilot_drives: no level " << only << " (1 to " << core::kLevelCount << ")\n";
        return 2;
    }
    try {
        for (int level = 1; level <= core::kLevelCount; ++level)
            for (int vehicle = 1; vehicle <= core::kVehicleCount; ++vehicle)
                if (only == 0 || only == level) std::cout << drive(assets, level, vehicle) << '\n';
    } catch (const std::exception& e) {
        std::cerr << "autopilot_drives: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
