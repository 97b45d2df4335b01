/*
 * Turns a level's JSON text into a LevelData, stopping with a LevelFileError at the first thing
 * found missing, malformed or out of bounds. The folder reader calls the file reader for each
 * number, that one loads the text, and parseLevel does the rest through a Reader, which carries
 * the source name into its messages. Walls are broken into boxes that join the barriers, so the
 * result holds a single list of obstacles. The level as a whole is judged last, by checkLevel.
 */
#include "levels/LevelFile.h"

#include "levels/JsonFields.h"
#include "levels/LevelCheck.h"

#include "engine/TextFile.h"

#include <fmt/format.h>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace levels {
namespace {

using nlohmann::json;

// Positions and sizes stay within this many metres.
constexpr double kLargestCoordinate = 1e5;

// Converts JSON values to level types, passing the field's name down with the value so that a
// failure says where it lies. It keeps no state but the source name, so one Reader serves a whole
// file.
class Reader {
public:
    explicit Reader(std::string source) : fields_(std::move(source)) {}

    [[noreturn]] void fail(const std::string& field, const std::string& why) const { fields_.fail(field, why); }
    json parse(const std::string& text) const { return fields_.parse(text); }

    const json& member(const json& object, const std::string& path, const char* key, bool required = true) const {
        return fields_.member(object, path, key, required);
    }

    float number(const json& value, const std::string& field) const {
        return fields_.number(value, field, kLargestCoordinate);
    }

    engine::Vec3 vec3(const json& value, const std::string& field) const {
        // The size is settled before an element is read: indexing a const JSON array past its end
        // is undefined in nlohmann::json.
        if (!value.is_array() || value.size() != 3) fail(field, "expected [x, y, z]");
        return {number(value[0], field + "[0]"), number(value[1], field + "[1]"), number(value[2], field + "[2]")};
    }

    engine::Vec2 point(const json& value, const std::string& field) const {
        if (!value.is_array() || value.size() != 2) fail(field, "expected [x, z]");
        return {number(value[0], field + "[0]"), number(value[1], field + "[1]")};
    }

    float yaw(const json& object, const std::string& path) const {
        // An absent yaw and an explicit null both arrive here as null and mean 0.
        const json& y = member(object, path, "yaw", false);
        return y.is_null() ? 0.0f : number(y, path + "yaw");
    }

    Placement placement(const json& value, const std::string& field) const {
        // Tested before the members are looked up: a lookup in a non-object finds nothing, so the
        // position would be reported as missing instead.
        if (!value.is_object()) fail(field, "expected an object");
        const std::string path = field + ".";
        return {vec3(member(value, path, "position"), path + "position"), yaw(value, path)};
    }

    BoxPlacement box(const json& value, const std::string& field) const {
        if (!value.is_object()) fail(field, "expected an object");
        const std::string path = field + ".";
        BoxPlacement b{vec3(member(value, path, "position"), path + "position"),
                       vec3(member(value, path, "size"), path + "size"), yaw(value, path), field};
        if (b.size.x <= 0 || b.size.y <= 0 || b.size.z <= 0) fail(path + "size", "every side must be positive");
        return b;
    }

    float positive(const json& object, const std::string& path, const char* key, float fallback) const {
        const json& value = member(object, path, key, false);
        if (value.is_null()) return fallback;
        const float f = number(value, path + key);
        if (f <= 0) fail(path + key, "must be positive");
        return f;
    }

    // A wall is a line of points on the ground; each stretch between two of
    // them becomes one box, lengthened by the thickness so that the boxes
    // overlap at the corners and leave no gap to slip through.
    void wall(const json& value, const std::string& field, std::vector<BoxPlacement>& out) const {
        if (!value.is_object()) fail(field, "expected an object");
        const std::string path = field + ".";
        const json& points = member(value, path, "points");
        if (!points.is_array() || points.size() < 2) fail(path + "points", "expected at least two [x, z] points");
        const float thickness = positive(value, path, "thickness", 0.8f);
        const float height = positive(value, path, "height", 1.5f);
        engine::Vec2 from = point(points[0], path + "points[0]");
        for (std::size_t i = 1; i < points.size(); ++i) {
            const std::string name = fmt::format("{}points[{}]", path, i);
            const engine::Vec2 to = point(points[i], name);
            const engine::Vec2 d = to - from;
            const float length = glm::length(d);
            // A stretch under a centimetre is refused, as two equal points give no direction to
            // turn the box to.
            if (length < 0.01f) fail(name, "repeats the point before it");
            // The box stands on y = 0 and reaches half a thickness past each point. With the
            // default thickness and height, points (0, 0) and (3, 4) are 5 m apart and give a box
            // of 0.8 by 1.5 by 5.8 centred on (1.5, 0.75, 2).
            BoxPlacement b;
            const engine::Vec2 mid = 0.5f * (from + to);
            b.position = {mid.x, 0.5f * height, mid.y};
            b.size = {thickness, height, length + thickness};
            // x comes first because yaw is measured from +z toward +x: a stretch along +z gets 0,
            // one along +x gets 90, and the one from (0, 0) to (3, 4) about 36.9 degrees.
            b.yaw = glm::degrees(std::atan2(d.x, d.y));
            b.field = fmt::format("{} segment {}", field, i - 1);
            out.push_back(b);
            from = to;
        }
    }

    // Three par times, each a drive of at most an hour, gold the fastest.
    ParTimes medals(const json& value) const {
        if (!value.is_object()) fail("medals", "expected an object");
        auto par = [&](const char* key) {
            return fields_.positive(member(value, "medals.", key), std::string("medals.") + key, 3600.0);
        };
        // Each time must be above 0, so medals read from a file cannot be mistaken for the
        // all-zero default. Equal times pass the order test below.
        const ParTimes times{par("gold"), par("silver"), par("bronze")};
        if (!(times.gold <= times.silver && times.silver <= times.bronze))
            fail("medals", "expected gold <= silver <= bronze");
        return times;
    }

private:
    JsonFields<LevelFileError> fields_;
};

} // namespace

LevelData parseLevel(const std::string& text, const std::string& source, const VehicleEnvelope& vehicle) {
    const Reader r(source);
    const json root = r.parse(text);
    if (!root.is_object()) r.fail("(file)", "expected a JSON object");

    LevelData level;
    const json& number = r.member(root, "", "level");
    // Read as 64 bits first: get<int>() would wrap a number like 4294967303 to 7.
    const bool inRange = number.is_number_unsigned()
                             ? number.get<std::uint64_t>() >= 1 &&
                                   number.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMaxLevelNumber)
                             : number.is_number_integer() && number.get<std::int64_t>() >= 1 &&
                                   number.get<std::int64_t>() <= kMaxLevelNumber;
    // A number written as 7.0 is stored as floating point, matches neither integer kind and is
    // refused, as 0 and -1 are.
    if (!inRange) r.fail("level", fmt::format("expected a whole number from 1 to {}", kMaxLevelNumber));
    level.number = number.get<int>();
    // An absent title, or one that is not a string, leaves the level's title empty.
    if (const json& title = r.member(root, "", "title", false); title.is_string())
        level.title = title.get<std::string>();
    level.spawn = r.placement(r.member(root, "", "spawn"), "spawn");
    level.finish = r.box(r.member(root, "", "finish"), "finish");

    const json& barriers = r.member(root, "", "barriers");
    if (!barriers.is_array()) r.fail("barriers", "expected an array");
    for (std::size_t i = 0; i < barriers.size(); ++i)
        level.barriers.push_back(r.box(barriers[i], fmt::format("barriers[{}]", i)));

    if (const json& walls = r.member(root, "", "walls", false); !walls.is_null()) {
        if (!walls.is_array()) r.fail("walls", "expected an array");
        for (std::size_t i = 0; i < walls.size(); ++i) r.wall(walls[i], fmt::format("walls[{}]", i), level.barriers);
    }
    // Counted only now because walls expand: a wall of five points adds four boxes to those
    // listed.
    if (level.barriers.size() > kMaxBoxes)
        r.fail("barriers", fmt::format("at most {} boxes in barriers and wall segments together, found {}", kMaxBoxes,
                                       level.barriers.size()));

    const json& path = r.member(root, "", "path");
    if (!path.is_array() || path.size() < 2) r.fail("path", "expected at least two [x, z] points");
    for (std::size_t i = 0; i < path.size(); ++i) level.path.push_back(r.point(path[i], fmt::format("path[{}]", i)));

    if (const json& gifts = r.member(root, "", "gifts", false); !gifts.is_null()) {
        if (!gifts.is_array()) r.fail("gifts", "expected an array");
        // A shipped level has one or two; each is a trigger the physics tracks, and
        // removing a picked-up one costs time in proportion to all the others.
        if (gifts.size() > kMaxGifts)
            r.fail("gifts", fmt::format("at most {} gifts, found {}", kMaxGifts, gifts.size()));
        for (std::size_t i = 0; i < gifts.size(); ++i)
            level.gifts.push_back(r.placement(gifts[i], fmt::format("gifts[{}]", i)));
    }
    if (const json& medals = r.member(root, "", "medals", false); !medals.is_null()) level.medals = r.medals(medals);
    // Comes last, since it needs the spawn, finish, barriers and path together. It throws on
    // failure, so a level that is returned has passed it.
    checkLevel(level, source, vehicle);
    return level;
}

LevelData readLevelFile(const std::filesystem::path& file, const VehicleEnvelope& vehicle) {
    std::string text;
    try {
        text = engine::readWholeFile(file, kMaxLevelFileBytes);
    } catch (const engine::FileReadError& e) {
        // Rethrown so that a file that cannot be read reaches callers with the same error type and
        // message form as bad content.
        throw LevelFileError(fmt::format("{}: (file): {}", file.string(), e.what()));
    }
    return parseLevel(text, file.string(), vehicle);
}

// Loads levels 1 to count in order, so index n - 1 holds level n, and a count of 0 gives an empty
// list. The first bad file ends the loading with its exception, and the levels already read are
// dropped.
std::vector<LevelData> readLevelFolder(const std::filesystem::path& folder, int count, const VehicleEnvelope& vehicle) {
    std::vector<LevelData> levels;
    for (int n = 1; n <= count; ++n) {
        // Padded to two digits: 7 gives level07.json, 12 gives level12.json.
        const std::filesystem::path file = folder / fmt::format("level{:02}.json", n);
        LevelData level = readLevelFile(file, vehicle);
        // Without this, a file copied under another name would load with a number that disagrees
        // with its place in the list.
        if (level.number != n)
            throw LevelFileError(fmt::format("{}: level: says {}, expected {}", file.string(), level.number, n));
        levels.push_back(std::move(level));
    }
    return levels;
}

} // namespace levels
