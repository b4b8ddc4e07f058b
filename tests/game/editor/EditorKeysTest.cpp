/*
 * Runs the app through text commands (keys, taps, Ctrl with the wheel) and checks the editor's
 * answer, partly in the live state and partly in the JSON dump. Both tests share one launched run
 * with level 1 open, and their steps build on each other: the tool or angle left by one line is
 * the starting point of the next.
 */
#include <gtest/gtest.h>

#include "common/Tools.h"
#include "game/view/ScreenToWorld.h"
#include "tests/app/WinRun.h"

namespace zorvath::testing {
namespace {

class EditorKeys : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings go in before the launch, and the level is opened last, on the running app.
        run.seedSettings({{levelKey(1), LEVEL_OPEN}});
        run.launch();
        run.openLevel();
    }
    // Takes a new dump at each call, so the value is a snapshot; index 0 stays the first stone
    // even after a second is placed.
    nlohmann::json stone() { return run.dump()["game"]["brickblocks"][0]; }
    nlohmann::json handle() { return run.dump()["game"]["rotationHandle"]; }

    WinRun run;
};

TEST_F(EditorKeys, NumbersChooseTheMaterialsFromTheLeftAndXTheEraseTool) {
    const struct {
        const char* key;
        // The state carries over from row to row: the second "2" puts the chosen stone tool away,
        // and "3" finds no third material, so the erase tool from "x" stays.
        Tool tool;
    } steps[] = {{"1", WOOD_MODE}, {"2", STONE_MODE}, {"2", NO_TOOL}, {"x", DELETE_MODE}, {"3", DELETE_MODE}};
    for (const auto& step : steps) {
        run.game->run(std::string("key ") + step.key);
        EXPECT_EQ(run.s().editing.currentTool, step.tool) << "after " << step.key << " (level 1 has two materials)";
    }
}

TEST_F(EditorKeys, TheSelectedPieceTurnsErasesAndComesBackByKeysTheWheelAndUndo) {
    run.game->run("key 2");
    const Point at = WorldToScreenPoint(run.s().camera, run.s().world, {975, 645});
    run.tap(at.x, at.y);
    ASSERT_FALSE(handle().is_null()) << "a stone just placed is selected";
    const std::string wheel = "ctrl+wheel " + std::to_string(at.x) + " " + std::to_string(at.y);
    const double zoom = run.dump()["game"]["zoomFactor"].get<double>();
    const struct {
        std::string line;
        double rotation;
    } turns[] = {{"key e", 15}, {"key e", 30}, {"key q", 15}, {wheel + " -1", 0}, {wheel + " 2", 15}};
    // Steps are 15 degrees and add up: 0, 15, 30, back to 15, then the wheel takes it to 0 and up
    // to 15 again. A wheel amount of 2 still turns by a single step.
    for (const auto& turn : turns) {
        run.game->run(turn.line);
        EXPECT_DOUBLE_EQ(stone()["rotation"].get<double>(), turn.rotation) << turn.line;
    }
    EXPECT_DOUBLE_EQ(run.dump()["game"]["zoomFactor"].get<double>(), zoom) << "Ctrl turns instead of zooming";
    const nlohmann::json stonesLeft = run.dump()["game"]["levelData"]["nStoneBlocks"];

    run.game->run("key delete");
    EXPECT_FALSE(stone()["isVisible"].get<bool>());
    EXPECT_TRUE(handle().is_null());
    EXPECT_EQ(run.dump()["game"]["levelData"]["nStoneBlocks"], stonesLeft.get<int>() + 1) << "the stone went back";
    run.game->run("key ctrl+z");
    EXPECT_TRUE(stone()["isVisible"].get<bool>()) << "undo brings the erased stone back";

    // The right click: no tool, nothing selected, and a tap on the world then places nothing.
    ASSERT_EQ(run.s().editing.currentTool, STONE_MODE);
    // A second stone, 60 screen units higher, gives the right click a selection to clear.
    run.tap(at.x, at.y - 60);
    ASSERT_FALSE(handle().is_null());
    run.game->run("key mouse-right");
    EXPECT_TRUE(handle().is_null());
    EXPECT_EQ(run.s().editing.currentTool, NO_TOOL);
    const std::size_t pieces = run.dump()["game"]["brickblocks"].size();
    run.tap(at.x, at.y - 180);
    EXPECT_EQ(run.dump()["game"]["brickblocks"].size(), pieces);
}

}  // namespace
}  // namespace zorvath::testing
