/*
 * Turns the asset folder into checked level and vehicle data, or throws. loadGameContent reads the
 * levels through levels::readLevelFolder and then the vehicles through readVehicles, which loads
 * the text and passes it to parseVehicles; there positive checks each required number. Bad JSON, a
 * bad field and an unreadable vehicle file are all reported as LevelFileError, so a caller has one
 * type to catch.
 */
#include "scenes/GameContent.h"

#include "core/Levels.h"
#include "engine/TextFile.h"
#include "levels/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>

namespace scenes {
namespace {

using nlohmann::json;
using levels::LevelFileError;

float positive(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) throw LevelFileError(fmt::format("{}.{}: missing", where, key));
    // Bounded well inside a float: a larger value would reach the physics as infinity.
    constexpr double kLargest = 1e6;
    // The type test comes first because get<double> throws a json type error on a text or an
    // array, which would bypass LevelFileError. Zero is refused; 1000000 itself is accepted.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() <= 0 || it->get<double>() > kLargest)
        throw LevelFileError(fmt::format("{}.{}: expected a positive number of at most 1000000", where, key));
    return it->get<float>();
}

} // namespace

std::vector<VehicleSpec> parseVehicles(const std::string& text, const std::string& source) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        throw LevelFileError(fmt::format("{}: (file): not valid JSON at byte {}", source, e.byte));
    } catch (const json::out_of_range&) { // a number like 1e400: valid JSON, but no double holds it
        throw LevelFileError(fmt::format("{}: (file): a number is too large to read", source));
    }
    // find returns end() when the root is not an object, so a file holding a bare array gets this
    // same message. The count must match exactly, since the gameplay scene indexes the list by
    // vehicle number.
    const auto list = root.find("vehicles");
    if (list == root.end() || !list->is_array() || list->size() != core::kVehicleCount)
        throw LevelFileError(fmt::format("{}: vehicles: expected an array of {}", source, core::kVehicleCount));
    std::vector<VehicleSpec> vehicles;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& v = (*list)[i];
        // Prefix for this entry's errors, counted from 0: a third vehicle without a mass gives
        // "SOURCE: vehicles[2].mass: missing", while its fallback name is "Vehicle 3".
        const std::string where = fmt::format("{}: vehicles[{}]", source, i);
        if (!v.is_object()) throw LevelFileError(where + ": expected an object");
        VehicleSpec spec;
        spec.name = fmt::format("Vehicle {}", i + 1);
        if (auto name = v.find("name"); name != v.end()) {
            if (!name->is_string()) throw LevelFileError(where + ".name: expected a text");
            spec.name = name->get<std::string>();
        }
        spec.size = {positive(v, "width", where), positive(v, "height", where), positive(v, "length", where)};
        spec.mass = positive(v, "mass", where);
        spec.engineForce = positive(v, "engineForce", where);
        spec.brakeForce = positive(v, "brakeForce", where);
        spec.maxSteerDegrees = positive(v, "maxSteerDegrees", where);
        // Optional: when absent, VehicleSpec's default stays. When present it must be complete,
        // and the size test has to precede the indexing below. Alpha is fixed at 1.
        if (auto c = v.find("colour"); c != v.end()) {
            if (!c->is_array() || c->size() != 3 || !std::all_of(c->begin(), c->end(), [](const json& x) {
                    return x.is_number() && x.get<double>() >= 0 && x.get<double>() <= 1;
                }))
                throw LevelFileError(where + ".colour: expected [r, g, b], each 0 to 1");
            spec.colour = {(*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>(), 1.0f};
        }
        vehicles.push_back(spec);
    }
    return vehicles;
}

std::vector<VehicleSpec> readVehicles(const std::filesystem::path& file) {
    // The shipped file is under a kilobyte: a file past a megabyte is not a vehicle list.
    constexpr std::size_t kMaxBytes = std::size_t{1} << 20;
    std::string text;
    try {
        text = engine::readWholeFile(file, kMaxBytes);
    } catch (const engine::FileReadError& e) {
        throw LevelFileError(fmt::format("{}: (file): {}", file.string(), e.what()));
    }
    return parseVehicles(text, file.string());
}

GameContent loadGameContent(const std::filesystem::path& assetFolder) {
    GameContent content;
    content.levels = levels::readLevelFolder(assetFolder / "levels", core::kLevelCount);
    content.vehicles = readVehicles(assetFolder / "vehicles.json");
    return content;
}

} // namespace scenes
