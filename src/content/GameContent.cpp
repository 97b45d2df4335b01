/*
 * Turns the asset folder's vehicle list and level files into one content object. Loading goes
 * through readVehicles, which passes the file's text to parseVehicles, then shrinks the vehicles
 * to one envelope that the level reading needs, so the vehicles must come first. Errors are
 * reported through a Fields object that carries the source name.
 */
#include "content/GameContent.h"

#include "core/Levels.h"
#include "engine/TextFile.h"
#include "levels/JsonFields.h"
#include "levels/LevelFile.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace content {
namespace {

using nlohmann::json;
using Fields = levels::JsonFields<levels::VehicleFileError>;

// Sizes, masses and forces stay within this bound.
constexpr double kLargestQuantity = 1e6;

// `path` already ends in a dot, so "vehicles[0]." and "width" give "vehicles[0].width" as the
// field named in an error.
float positive(const Fields& fields, const json& object, const char* key, const std::string& path) {
    return fields.positive(fields.member(object, path, key), path + key, kLargestQuantity);
}

} // namespace

std::vector<VehicleStats> parseVehicles(const std::string& text, const std::string& source) {
    const Fields fields(source);
    const json root = fields.parse(text);
    // A root that is not an object yields end() too, so the test below rejects it together with a
    // missing key.
    const auto list = root.is_object() ? root.find("vehicles") : root.end();
    if (list == root.end() || !list->is_array() || list->size() != core::kVehicleCount)
        fields.fail("vehicles", fmt::format("expected an array of {}", core::kVehicleCount));
    std::vector<VehicleStats> vehicles;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& v = (*list)[i];
        const std::string where = fmt::format("vehicles[{}]", i);
        if (!v.is_object()) fields.fail(where, "expected an object");
        const std::string path = where + ".";
        VehicleStats stats;
        // Stays when the name is null: entry 0 becomes "Vehicle 1".
        stats.name = fmt::format("Vehicle {}", i + 1);
        if (const json& name = fields.member(v, path, "name", false); !name.is_null()) {
            if (!name.is_string()) fields.fail(path + "name", "expected a text");
            stats.name = name.get<std::string>();
        }
        stats.size = {positive(fields, v, "width", path), positive(fields, v, "height", path),
                      positive(fields, v, "length", path)};
        stats.mass = positive(fields, v, "mass", path);
        stats.engineForce = positive(fields, v, "engineForce", path);
        stats.brakeForce = positive(fields, v, "brakeForce", path);
        stats.maxSteerDegrees = positive(fields, v, "maxSteerDegrees", path);
        if (const json& c = fields.member(v, path, "colour", false); !c.is_null()) {
            if (!c.is_array() || c.size() != 3 || !std::all_of(c.begin(), c.end(), [](const json& x) {
                    // is_number comes first because get<double> on another type throws the JSON
                    // library's own exception, which would not name the field.
                    return x.is_number() && x.get<double>() >= 0 && x.get<double>() <= 1;
                }))
                fields.fail(path + "colour", "expected [r, g, b], each 0 to 1");
            // Alpha is fixed at 1; without a colour the VehicleStats default remains.
            stats.colour = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), 1.0f};
        }
        vehicles.push_back(stats);
    }
    return vehicles;
}

std::vector<VehicleStats> readVehicles(const std::filesystem::path& file) {
    // The shipped file is under a kilobyte: a file past a megabyte is not a vehicle list.
    constexpr std::size_t kMaxBytes = std::size_t{1} << 20;
    std::string text;
    try {
        text = engine::readWholeFile(file, kMaxBytes);
    } catch (const engine::FileReadError& e) {
        // A read failure is reported like a bad field, with "(file)" in the field's place.
        Fields(file.string()).fail("(file)", e.what());
    }
    return parseVehicles(text, file.string());
}

levels::VehicleEnvelope largestOf(const std::vector<VehicleStats>& vehicles) {
    levels::VehicleEnvelope largest;
    // Width and length are maximised separately, so the result may match no single vehicle: 2.0 by
    // 4.0 and 1.8 by 5.0 raise the halves to at least 1.0 and 2.5. An empty list returns the
    // envelope's defaults.
    for (const VehicleStats& v : vehicles) {
        largest.halfWidth = std::max(largest.halfWidth, 0.5f * v.size.x);
        largest.halfLength = std::max(largest.halfLength, 0.5f * v.size.z);
    }
    return largest;
}

GameContent loadGameContent(const std::filesystem::path& assetFolder) {
    GameContent content;
    content.vehicles = readVehicles(assetFolder / "vehicles.json");
    content.levels = levels::readLevelFolder(assetFolder / "levels", core::kLevelCount, largestOf(content.vehicles));
    return content;
}

} // namespace content
