// Level validation on load: a level no vehicle could drive is refused with
// the file and the field that is wrong. The levels here are small: a spawn
// at the origin facing +z, a finish zone 40 m ahead, and what stands between.
#include "levels/Footprint.h"
#include "levels/LevelCheck.h"
#include "levels/LevelFile.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// The room the game's largest vehicle (the truck) needs, as the levels are checked with.
constexpr levels::VehicleEnvelope kLargestVehicle{.halfWidth = 1.15f, .halfLength = 3.2f};

struct Sketch {
    std::string barriers{}; // JSON array items
    std::string walls{};    // JSON array items
    std::string path = "[0, 0], [0, 40]";
    std::string spawn = "[0, 0.1, 0]";
    std::string finish = R"({"position": [0, 1.5, 40], "size": [6, 3, 4]})";
};

std::string text(const Sketch& s) {
    return fmt::format(R"({{"level": 7, "spawn": {{"position": {}}}, "finish": {}, "barriers": [{}], "walls": [{}],
                          "path": [{}]}})",
                       s.spawn, s.finish, s.barriers, s.walls, s.path);
}

std::string refusal(const Sketch& s) {
    try {
        levels::parseLevel(text(s), "level07.json", kLargestVehicle);
    } catch (const levels::LevelFileError& e) {
        return e.what();
    }
    return "accepted";
}

// Walls 10 m apart from behind the spawn to past the finish.
const std::string kCorridor = R"({"points": [[-5, -6], [-5, 46], [5, 46], [5, -6], [-5, -6]]})";

struct Case {
    const char* what;
    Sketch level;
    const char* message;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class LevelCheck : public ::testing::TestWithParam<Case> {};

TEST_P(LevelCheck, RefusesWithFileAndField) { EXPECT_EQ(refusal(GetParam().level), GetParam().message); }

// The vehicle envelope is the truck's: 2.3 m wide, 6.4 m long.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelCheck,
    ::testing::Values(
        Case{"spawn inside a barrier",
             {.barriers = R"({"position": [0, 0.75, 0], "size": [2, 1.5, 2]})"},
             "level07.json: spawn: the vehicle would stand inside barriers[0]"},
        Case{"a barrier the spawn point misses but the vehicle's tail would stand in",
             {.barriers = R"({"position": [0, 0.75, -3.5], "size": [4, 1.5, 1]})"},
             "level07.json: spawn: the vehicle would stand inside barriers[0]"},
        Case{"a wall segment is named by its wall",
             {.walls = R"({"points": [[-3, 20], [-1, -10], [3, -10]]})"},
             "level07.json: spawn: the vehicle would stand inside walls[0] segment 0"},
        Case{"finish zone boxed in",
             {.walls = kCorridor + R"(, {"points": [[-5, 30], [5, 30]]})", .path = "[0, 0], [0, 40]"},
             "level07.json: finish: cannot be reached from the spawn"},
        Case{
            "a gate narrower than the vehicle",
            {.barriers =
                 R"({"position": [-3, 0.75, 20], "size": [4, 1.5, 1]}, {"position": [3, 0.75, 20], "size": [4, 1.5, 1]})",
             .walls = kCorridor},
            "level07.json: finish: cannot be reached from the spawn"},
        Case{"a path point too close to a barrier",
             {.barriers = R"({"position": [3, 0.75, 20], "size": [1, 1.5, 1]})", .path = "[0, 0], [1.8, 20], [0, 40]"},
             "level07.json: path[1]: closer than half a vehicle's width (1.15 m) to barriers[0]"},
        Case{"a path whose points are clear but whose way is not",
             {.barriers = R"({"position": [0, 0.75, 20], "size": [1, 1.5, 1]})", .path = "[0, 0], [0, 40]"},
             "level07.json: path[0]: the way to path[1] passes closer than half a vehicle's width (1.15 m) to "
             "barriers[0]"},
        Case{"a path that stops short of the finish",
             {.path = "[0, 0], [0, 20]"},
             "level07.json: path[1]: ends outside the finish zone"},
        Case{"a path that starts away from the spawn",
             {.path = "[0, 10], [0, 40]"},
             "level07.json: path[0]: starts 10.0 m from the spawn, more than half a vehicle's length"},
        Case{"a wall with a point repeated",
             {.walls = R"({"points": [[8, 0], [8, 0]]})"},
             "level07.json: walls[0].points[1]: repeats the point before it"},
        Case{"a wall of one point",
             {.walls = R"({"points": [[8, 0]]})"},
             "level07.json: walls[0].points: expected at least two [x, z] points"}),
    [](const ::testing::TestParamInfo<Case>& param) {
        std::string name = param.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

struct Fine {
    const char* what;
    Sketch level;
};

void PrintTo(const Fine& f, std::ostream* os) { *os << f.what; }

class DrivableLevel : public ::testing::TestWithParam<Fine> {};

TEST_P(DrivableLevel, IsAccepted) { EXPECT_EQ(refusal(GetParam().level), "accepted"); }

INSTANTIATE_TEST_SUITE_P(
    Cases, DrivableLevel,
    ::testing::Values(
        Fine{"a closed corridor", {.walls = kCorridor}},
        Fine{
            "a gate a little wider than the vehicle",
            {.barriers =
                 R"({"position": [-3.4, 0.75, 20], "size": [4, 1.5, 1]}, {"position": [3.4, 0.75, 20], "size": [4, 1.5, 1]})",
             .walls = kCorridor}},
        // The ground is endless: a barrier across the way can be driven round.
        Fine{"a wall across the way, open at its ends",
             {.walls = R"({"points": [[-8, 25], [8, 25]]})", .path = "[0, 0], [12, 20], [12, 30], [0, 40]"}},
        Fine{"an L-shaped corridor",
             {.walls = R"({"points": [[-5, -6], [-5, 35], [30, 35], [30, 25], [5, 25], [5, -6], [-5, -6]]})",
              .path = "[0, 0], [0, 30], [25, 30]",
              .finish = R"({"position": [25, 1.5, 30], "size": [4, 3, 4], "yaw": 90})"}}),
    [](const ::testing::TestParamInfo<Fine>& param) {
        std::string name = param.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(LevelCheckWalls, EachStretchBecomesABoxThatOverlapsItsNeighboursAtTheCorners) {
    Sketch s;
    s.walls = R"({"points": [[-5, -6], [-5, 46], [5, 46]], "thickness": 0.5, "height": 2})";
    const levels::LevelData level = levels::parseLevel(text(s), "level07.json", kLargestVehicle);
    ASSERT_EQ(level.barriers.size(), 2u);
    const levels::BoxPlacement& side = level.barriers[0];
    EXPECT_FLOAT_EQ(side.position.x, -5.0f);
    EXPECT_FLOAT_EQ(side.position.y, 1.0f); // standing on the ground
    EXPECT_FLOAT_EQ(side.position.z, 20.0f);
    EXPECT_FLOAT_EQ(side.size.z, 52.5f); // the stretch and half the thickness at each end
    EXPECT_FLOAT_EQ(side.yaw, 0.0f);
    const levels::BoxPlacement& end = level.barriers[1];
    EXPECT_FLOAT_EQ(end.yaw, 90.0f); // its length runs along +x
    EXPECT_EQ(end.field, "walls[0] segment 1");
    // The corner is closed: the two boxes overlap there.
    EXPECT_TRUE(levels::Footprint::of(side).contains({-5.0f, 46.2f}));
    EXPECT_TRUE(levels::Footprint::of(end).contains({-5.2f, 46.0f}));
}

TEST(LevelCheckEnvelope, ASmallerVehicleFitsWhereTheTruckDoesNot) {
    levels::LevelData gated = levels::parseLevel(text(Sketch{.walls = kCorridor}), "level07.json", kLargestVehicle);
    // Posts leaving a 2.2 m gap: too narrow for the 2.3 m truck, wide enough for a 1.7 m hatchback.
    gated.barriers.push_back({{-3.1f, 0.75f, 20.0f}, {4.0f, 1.5f, 1.0f}, 0.0f, "left post"});
    gated.barriers.push_back({{3.1f, 0.75f, 20.0f}, {4.0f, 1.5f, 1.0f}, 0.0f, "right post"});
    gated.path = {{0.0f, 0.0f}, {0.0f, 40.0f}};
    EXPECT_THROW(levels::checkLevel(gated, "level07.json", kLargestVehicle), levels::LevelFileError);
    EXPECT_NO_THROW(levels::checkLevel(gated, "level07.json", {.halfWidth = 0.85f, .halfLength = 1.95f}));
}

} // namespace
