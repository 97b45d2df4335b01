// Level files: every shipped level reads, and a bad file is named with the
// field that is wrong.
#include "levels/LevelFile.h"
#include "scenes/GameContent.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelFile, EveryShippedLevelAndVehicleReads) {
    const scenes::GameContent content = scenes::loadGameContent(DRIVE_ASSET_DIR);
    ASSERT_EQ(content.levels.size(), 30u);
    ASSERT_EQ(content.vehicles.size(), 5u);
    for (std::size_t i = 0; i < content.levels.size(); ++i) EXPECT_EQ(content.levels[i].number, int(i) + 1);
}

struct BadLevel {
    const char* text;
    const char* message;
};

class BadLevelFile : public ::testing::TestWithParam<BadLevel> {};

TEST_P(BadLevelFile, NamesTheFileAndTheField) {
    try {
        levels::parseLevel(GetParam().text, "level07.json");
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
        BadLevel{R"({"spawn": {"position": [0, 0, 0]}})", "level07.json: level: missing"},
        BadLevel{R"({"level": 7, "spawn": {"position": [0, 0]}})", "level07.json: spawn.position: expected [x, y, z]"},
        BadLevel{R"({"level": 7, "spawn": {"position": [0, "a", 0]}})",
                 "level07.json: spawn.position[1]: expected a number"},
        BadLevel{R"({"level": 7, "spawn": {"position": [0, 0, 0]}, "finish": {"position": [0, 0, 9], "size": [1, 0, 1]}})",
                 "level07.json: finish.size: every side must be positive"},
        BadLevel{R"({"level": 7, "spawn": {"position": [0, 0, 0]}, "finish": {"position": [0, 1, 50], "size": [8, 3, 6]},
                    "barriers": [{"position": [1, 0, 1], "size": [1, 1, 1]}, {"size": [1, 1, 1]}]})",
                 "level07.json: barriers[1].position: missing"},
        BadLevel{R"({"level": 7, "spawn": {"position": [0, 0, 0]}, "finish": {"position": [0, 1, 50], "size": [8, 3, 6]},
                    "barriers": [], "path": [[0, 0]]})",
                 "level07.json: path: expected at least two [x, z] points"}));

TEST(LevelFile, AGoodLevelParses) {
    const std::string text = std::string(R"({"level": 7, "spawn": {"position": [0, 0.1, 0], "yaw": 90}, )") + kGoodTail;
    const levels::LevelData level = levels::parseLevel(text, "level07.json");
    EXPECT_EQ(level.number, 7);
    EXPECT_FLOAT_EQ(level.spawn.yaw, 90.0f);
    EXPECT_EQ(level.path.size(), 2u);
}

} // namespace
