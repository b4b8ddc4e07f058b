/*
 * Plays a few edits on the editor fixture, asks the game for a dump and checks the JSON it prints.
 * One scene serves throughout: a column left where it was placed and a stone placed and then
 * dragged, so an untouched and a moved piece stand side by side. A second dump follows once the
 * rotation handle is removed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "game/editor/SelectionHandle.h"
#include "tests/game/EditorFixture.h"

namespace zorvath {
namespace {

using testing::Editor;
using EditorDump = Editor;

// Earlier output stays in the text, so the last line is the newest dump. Empty output makes the
// parse throw, which fails the test.
nlohmann::json LastGameDump(const std::string& output) {
    std::istringstream lines(output);
    std::string line, last;
    while (std::getline(lines, line)) last = line;
    return nlohmann::json::parse(last)["game"];
}

TEST_F(EditorDump, PiecesTheirHistoryTheStackAndTheSelection) {
    s().toolbar.pieceLength = MEDIUM_PLANK_LENGTH;
    Tap(COLUMN_MODE, {1020, 450});
    Tap(STONE_MODE, {1200, 450});
    Drag(0, {1200, 540});
    s().editing.previousTool = STONE_MODE;
    game.run("dump");
    const nlohmann::json g = LastGameDump(game.output());

    EXPECT_EQ(g["currentTool"], STONE_MODE);
    EXPECT_EQ(g["previousTool"], STONE_MODE);
    EXPECT_EQ(g["pieceLength"], 165);
    EXPECT_EQ(g["nextPieceId"], 3);
    // Ids in order of the edits: column placed, stone placed, stone dragged.
    EXPECT_EQ(g["UndoStack"], nlohmann::json::parse("[1, 2, 2]"));

    ASSERT_EQ(g["lines"].size(), 1u);
    const nlohmann::json& column = g["lines"][0];
    EXPECT_EQ(column["lineType"], PieceType::Column);
    EXPECT_EQ(column["id"], 1);
    EXPECT_EQ(column["len"], 165);
    // Half of 165; the left bound follows from it, 1020 - 82.5 = 937.5.
    EXPECT_EQ(column["radi"], 82.5);
    EXPECT_EQ(column["bounds"]["left"], 937.5);
    EXPECT_EQ(column["isOverlap"], nullptr);
    EXPECT_EQ(column["origX"], nullptr);

    const nlohmann::json& stone = g["brickblocks"][0];
    EXPECT_FALSE(stone.contains("len"));
    EXPECT_EQ(stone["y"], 540);
    EXPECT_EQ(stone["isValid"], true);
    EXPECT_EQ(stone["isVisible"], true);
    EXPECT_EQ(stone["isNew"], false);
    EXPECT_EQ(stone["isOverlap"], false);
    EXPECT_EQ(stone["origY"], 450);
    EXPECT_EQ(stone["oRotation"], nullptr);
    EXPECT_EQ(stone["removed"], false);
    // The one entry holds the place before the drag, y 450, while the stone itself now reads 540.
    EXPECT_EQ(stone["undo"], nlohmann::json::parse(R"([{"x": 1200, "y": 450, "rotation": 0, "visible": 1}])"));

    const nlohmann::json& handle = g["rotationHandle"];
    EXPECT_EQ(handle["id"], 2);
    EXPECT_EQ(handle["ringFill"], nlohmann::json::parse("[10, 20, 80, 50]"));
    EXPECT_EQ(handle["theta"], 0);
    // A square of 60 centred on (1300, 540), 100 right of the stone's centre.
    EXPECT_EQ(handle["knobHitBox"],
              nlohmann::json::parse(R"({"left": 1270, "right": 1330, "top": 510, "bottom": 570})"));

    RemoveRotationHandle(s());
    game.run("dump");
    EXPECT_TRUE(LastGameDump(game.output())["rotationHandle"].is_null());
}

}  // namespace
}  // namespace zorvath
