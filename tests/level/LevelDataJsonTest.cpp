/*
 * Fills a level record by hand, turns it into JSON and compares the text with a literal, which
 * pins field names, their order and the handling of unset groups in one go.
 */
#include "level/LevelDataJson.h"

#include <gtest/gtest.h>

namespace zorvath {
namespace {

TEST(LevelDataJson, UsesTheRecordsFieldNamesAndLeavesAbsentGroupsOut) {
    LevelData level;
    level.grounds.push_back({{{10, 20}, {30.5, 40}, {10, 20}}, 10, 20, 30.5, 40});
    level.nWood = 12;
    level.king = std::vector<LevelPoint>{{1200, 700}};
    level.noble = std::vector<LevelPoint>{};
    level.armory.push_back({"rock", 38, -21.5, 3});
    // Parsed as ordered_json so the key order survives: queen, barbarian and soldier were never
    // set and have no key, while the empty noble stays as [].
    const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(R"({
        "grounds": [{"points": [{"x": 10, "y": 20}, {"x": 30.5, "y": 40}, {"x": 10, "y": 20}],
                     "left": 10, "top": 20, "right": 30.5, "bottom": 40}],
        "nWood": 12, "nRopes": -1, "nStoneBlocks": -1, "nMudBricks": -1, "nSpires": -1, "nArchs": -1,
        "nBarrels": -1, "nColumns": -1,
        "king": [{"x": 1200, "y": 700}],
        "noble": [],
        "armory": [{"name": "rock", "ximp": 38, "yimp": -21.5, "split": 3}]
    })");
    EXPECT_EQ(levelDataToJson(level).dump(), expected.dump());
}

}  // namespace
}  // namespace zorvath
