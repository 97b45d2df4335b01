// Level files: every shipped level reads, and a bad file is named with the
// field that is wrong.
#include "content/GameContent.h"
#include "levels/LevelFile.h"
#include "levels/Medals.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

namespace {

// The room the game's largest vehicle (the truck) needs, as the levels are checked with.
constexpr levels::VehicleEnvelope kLargestVehicle{.halfWidth = 1.15f, .halfLength = 3.2f};

TEST(LevelFile, EveryShippedLevelAndVehicleReads) {
    const content::GameContent content = content::loadGameContent(DRIVE_ASSET_DIR);
    ASSERT_EQ(content.levels.size(), 30u);
    ASSERT_EQ(content.vehicles.size(), 5u);
    for (std::size_t i = 0; i < content.levels.size(); ++i) EXPECT_EQ(content.levels[i].number, int(i) + 1);
    // The levels were checked with the widest and the longest vehicle of the file.
    const levels::VehicleEnvelope largest = content::largestOf(content.vehicles);
    EXPECT_FLOAT_EQ(largest.halfWidth, kLargestVehicle.halfWidth);
    EXPECT_FLOAT_EQ(largest.halfLength, kLargestVehicle.halfLength);
}

TEST(VehicleFile, TheLargestIsTheWidestAndTheLongestAndItsErrorsAreVehicleErrors) {
    content::VehicleStats wide, longer;
    wide.size = {3.0f, 1.0f, 2.0f};
    longer.size = {1.0f, 1.0f, 8.0f};
    const levels::VehicleEnvelope both = content::largestOf({wide, longer});
    EXPECT_FLOAT_EQ(both.halfWidth, 1.5f);
    EXPECT_FLOAT_EQ(both.halfLength, 4.0f);

    const std::filesystem::path file = std::filesystem::temp_directory_path() / "drive-test-vehicles.json";
    std::ofstream(file) << R"({"vehicles": [1, 2, 3, 4, 5]})";
    try {
        content::readVehicles(file);
        ADD_FAILURE() << "accepted";
    } catch (const levels::LevelFileError& e) {
        ADD_FAILURE() << "reported as a level file: " << e.what();
    } catch (const levels::VehicleFileError& e) {
        EXPECT_EQ(std::string(e.what()), file.string() + ": vehicles[0]: expected an object");
    }
    std::filesystem::remove(file);
}

struct BadLevel {
    std::string text;
    const char* message;
};

class BadLevelFile : public ::testing::TestWithParam<BadLevel> {};

TEST_P(BadLevelFile, NamesTheFileAndTheField) {
    try {
        levels::parseLevel(GetParam().text, "level07.json", kLargestVehicle);
        FAIL() << "accepted a bad level";
    } catch (const levels::LevelFileError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

constexpr const char* kGoodTail =
    R"("finish": {"position": [0, 1, 50], "size": [8, 3, 6]}, "barriers": [], "path": [[0, 0], [0, 50]]})";

INSTANTIATE_TEST_SUITE_P(
    Cases, BadLevelFile,
    ::testing::Values(
        BadLevel{"{", "level07.json: (file): not valid JSON at byte 2"},
        BadLevel{"[]", "level07.json: (file): expected a JSON object"},
        // Valid JSON, but beyond what a double holds: the parser says so with another exception.
        BadLevel{R"({"level": 7, "spawn": {"position": [0, -1e593, 0]}})",
                 "level07.json: (file): a number is too large to read"},
        BadLevel{R"({"spawn": {"position": [0, 0, 0]}})", "level07.json: level: missing"},
        // 2^32 + 7 and 2^64 - 1: an int would wrap them to 7 and -1.
        BadLevel{R"({"level": 4294967303})", "level07.json: level: expected a whole number from 1 to 1000"},
        BadLevel{R"({"level": 18446744073709551615})", "level07.json: level: expected a whole number from 1 to 1000"},
        BadLevel{R"({"level": 0})", "level07.json: level: expected a whole number from 1 to 1000"},
        BadLevel{R"({"level": 7, "spawn": {"position": [0, 0]}})", "level07.json: spawn.position: expected [x, y, z]"},
        BadLevel{R"({"level": 7, "spawn": {"position": [0, "a", 0]}})",
                 "level07.json: spawn.position[1]: expected a number"},
        BadLevel{
            R"({"level": 7, "spawn": {"position": [0, 0, 0]}, "finish": {"position": [0, 0, 9], "size": [1, 0, 1]}})",
            "level07.json: finish.size: every side must be positive"},
        BadLevel{
            R"({"level": 7, "spawn": {"position": [0, 0, 0]}, "finish": {"position": [0, 1, 50], "size": [8, 3, 6]},
                    "barriers": [{"position": [1, 0, 1], "size": [1, 1, 1]}, {"size": [1, 1, 1]}]})",
            "level07.json: barriers[1].position: missing"},
        // A number has a size of one to nlohmann's json: named before any index is tried.
        BadLevel{std::string(R"({"level": 7, "spawn": {"position": [0, 0, 0]}, "walls": 5, )") + kGoodTail,
                 "level07.json: walls: expected an array"},
        BadLevel{
            R"({"level": 7, "spawn": {"position": [0, 0, 0]}, "finish": {"position": [0, 1, 50], "size": [8, 3, 6]},
                    "barriers": [], "path": [[0, 0]]})",
            "level07.json: path: expected at least two [x, z] points"},
        BadLevel{std::string(R"({"level": 7, "spawn": {"position": [0, 0, 0]}, "medals": {"gold": 9, "silver": 8, )") +
                     R"("bronze": 12}, )" + kGoodTail,
                 "level07.json: medals: expected gold <= silver <= bronze"},
        BadLevel{
            std::string(R"({"level": 7, "spawn": {"position": [0, 0, 0]}, "medals": {"gold": 9, "silver": 10}, )") +
                kGoodTail,
            "level07.json: medals.bronze: missing"},
        BadLevel{std::string(R"({"level": 7, "spawn": {"position": [0, 0, 0]}, "medals": {"gold": -1, "silver": 1, )") +
                     R"("bronze": 2}, )" + kGoodTail,
                 "level07.json: medals.gold: expected a positive number of at most 3600"}));

TEST(LevelFile, AGoodLevelParses) {
    const std::string text = std::string(R"({"level": 7, "spawn": {"position": [0, 0.1, 0], "yaw": 90}, )") + kGoodTail;
    const levels::LevelData level = levels::parseLevel(text, "level07.json", kLargestVehicle);
    EXPECT_EQ(level.number, 7);
    EXPECT_FLOAT_EQ(level.spawn.yaw, 90.0f);
    EXPECT_EQ(level.path.size(), 2u);
    EXPECT_EQ(level.medals.gold, 0.0f) << "no medals given, none to earn";
    const levels::LevelData timed = levels::parseLevel(
        std::string(R"({"level": 7, "spawn": {"position": [0, 0.1, 0]}, "medals": {"gold": 9.5, "silver": 11, )") +
            R"("bronze": 14}, )" + kGoodTail,
        "level07.json", kLargestVehicle);
    EXPECT_FLOAT_EQ(timed.medals.gold, 9.5f);
    EXPECT_FLOAT_EQ(timed.medals.bronze, 14.0f);
}

TEST(Medals, ATimeAtOrUnderAParEarnsItsMedal) {
    const levels::ParTimes par{9.5f, 11.0f, 14.0f};
    EXPECT_EQ(levels::medalFor(9500, par), levels::Medal::Gold);
    EXPECT_EQ(levels::medalFor(9501, par), levels::Medal::Silver);
    EXPECT_EQ(levels::medalFor(14000, par), levels::Medal::Bronze);
    EXPECT_EQ(levels::medalFor(14001, par), levels::Medal::None);
    EXPECT_EQ(levels::medalFor(0, par), levels::Medal::None) << "no time kept";
    EXPECT_EQ(levels::medalFor(5000, {}), levels::Medal::None) << "a level without par times";
}

// A file of a few kilobytes once took seconds to minutes to check: the work
// grew with the barriers times the ground each covers, and with the path's
// length times the barriers near it. Beyond a fixed amount it is refused.
TEST(LevelFile, ALevelTooBigToCheckIsRefused) {
    std::string piled = R"({"level": 7, "spawn": {"position": [0, 0, 0]},
        "finish": {"position": [99000, 0, 99000], "size": [10, 1, 10]}, "path": [[0, 0], [99000, 99000]], "barriers": [)";
    for (int i = 0; i < 60; ++i) piled += R"({"position": [50000, 0, -50000], "size": [90000, 1, 90000]},)";
    piled.back() = ']';
    piled += '}';

    // Back and forth across the ground, past barriers that are near the way but never too near.
    std::string zigzag = R"({"level": 7, "spawn": {"position": [0, 0, 0]},
        "finish": {"position": [0, 0, 0], "size": [10, 1, 10]},
        "path": [[0, 0], [90000, 90000], [0, 0], [90000, 90000], [0, 0]], "barriers": [)";
    for (int i = 1; i <= 10; ++i)
        zigzag += fmt::format(R"({{"position": [{}, 0, {}], "size": [1, 1, 1]}},)", 45000 + 500 * i, 45000 - 500 * i);
    zigzag.back() = ']';
    zigzag += '}';

    // Many thin barriers on one spot: little ground each, but a run of cells per row each to keep.
    std::string thin = R"({"level": 7, "spawn": {"position": [0, 0, 0]},
        "finish": {"position": [0, 0, 300], "size": [10, 1, 10]}, "path": [[0, 0], [0, 300]], "barriers": [)";
    for (int i = 0; i < 1300; ++i) thin += R"({"position": [50, 0, 100], "size": [0.01, 1, 200]},)";
    thin.back() = ']';
    thin += '}';

    const std::pair<std::string, std::string> cases[] = {
        {piled, "level07.json: barriers: cover too much ground to check (more than 16000000 grid cells in all)"},
        {thin, "level07.json: barriers: cover too much ground to check (more than 1000000 runs of grid cells)"},
        {zigzag, "level07.json: path: too long to check against its barriers (more than 16000000 tests)"},
    };
    for (const auto& [text, message] : cases) {
        try {
            levels::parseLevel(text, "level07.json", kLargestVehicle);
            ADD_FAILURE() << "accepted " << message;
        } catch (const levels::LevelFileError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

// Each gift is a trigger; a picked-up one leaves the physics at a cost that
// grows with the others, so thousands made a level's start take seconds.
TEST(LevelFile, TooManyGiftsAreRefused) {
    const auto withGifts = [](std::size_t count) {
        std::string gifts;
        for (std::size_t i = 0; i < count; ++i) gifts += std::string(i ? ", " : "") + R"({"position": [0, 0.75, 5]})";
        return R"({"level": 7, "spawn": {"position": [0, 0.1, 0]}, "gifts": [)" + gifts + "], " + kGoodTail;
    };
    EXPECT_EQ(levels::parseLevel(withGifts(levels::kMaxGifts), "level07.json", kLargestVehicle).gifts.size(),
              levels::kMaxGifts);
    try {
        levels::parseLevel(withGifts(levels::kMaxGifts + 1), "level07.json", kLargestVehicle);
        FAIL() << "accepted 101 gifts";
    } catch (const levels::LevelFileError& e) {
        EXPECT_EQ(std::string(e.what()), "level07.json: gifts: at most 100 gifts, found 101");
    }
}

// Boxes cost the physics time on entering the level in proportion to the square
// of those stacked together: a bound counted after walls are cut into segments.
TEST(LevelFile, TooManyBoxesAreRefused) {
    const auto withStackedWall = [](std::size_t barriers, std::size_t segments) {
        std::string boxes, points = "[-20, 0]";
        for (std::size_t i = 0; i < barriers; ++i)
            boxes += std::string(i ? ", " : "") + R"({"position": [-20, 0.5, 0], "size": [1, 1, 1]})";
        for (std::size_t i = 1; i <= segments; ++i) points += i % 2 ? ", [-20, 1]" : ", [-20, 0]";
        return R"({"level": 7, "spawn": {"position": [0, 0.1, 0]}, "walls": [{"points": [)" + points +
               R"(]}], "finish": {"position": [0, 1, 50], "size": [8, 3, 6]}, "barriers": [)" + boxes +
               R"(], "path": [[0, 0], [0, 50]]})";
    };
    EXPECT_EQ(levels::parseLevel(withStackedWall(500, levels::kMaxBoxes - 500), "level07.json", kLargestVehicle)
                  .barriers.size(),
              levels::kMaxBoxes);
    for (const auto& [barriers, segments] : {std::pair<std::size_t, std::size_t>{0, levels::kMaxBoxes + 1},
                                             std::pair<std::size_t, std::size_t>{1, levels::kMaxBoxes}}) {
        try {
            levels::parseLevel(withStackedWall(barriers, segments), "level07.json", kLargestVehicle);
            ADD_FAILURE() << "accepted " << levels::kMaxBoxes + 1 << " boxes";
        } catch (const levels::LevelFileError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "level07.json: barriers: at most 2000 boxes in barriers and wall segments together, found 2001");
        }
    }
}

} // namespace
