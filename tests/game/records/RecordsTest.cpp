/*
 * Plays the editor through placing, dragging, erasing, undoing and reopening, and checks both the
 * saved texts and the construction rebuilt from them. The box level1 is what opening a level
 * reads: it holds standing pieces and material counters and leaves the undo stack empty. The box
 * temp_level1 bridges a start and stop of the simulation, so it also holds the stack and the
 * erased pieces. When level1 is read, the counters come from the level's budget less the standing
 * pieces, whatever numbers were stored. Pieces are thrown away on each rebuild, so tests must
 * fetch them from the world again before looking at them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/records/SavedConstruction.h"
#include "tests/game/UndoScene.h"

namespace zorvath {
namespace {

using engine::BoxValue;

// Works on the store of the running game, so the tests see what the editor wrote and can plant
// records for it to read.
class Records : public testing::UndoScene {
protected:
    engine::BoxStore& store() { return game.engine().store(); }
    // A missing key turns into a text that the expected values do not use, so a comparison fails
    // with a readable message.
    BoxValue Stored(const std::string& box, const std::string& key) {
        return store().openBox(box).retrieve(key).value_or(BoxValue("(absent)"));
    }
    // What the simulation's start and stop do to the editor: both records written, the pieces thrown away
    // and rebuilt from the temporary one.
    void StartAndStop() {
        // Both records are made from the live pieces, so they must be written before the loop
        // below empties the lists.
        SaveForUndo(store(), ConstructionOf(s()));
        SaveLevelData(store(), ConstructionOf(s()));
        for (auto* list : {&s().world.lines, &s().world.brickblocks}) {
            for (const PiecePtr& piece : *list) piece->removeSelf();
            list->clear();
        }
        // With the stack emptied, whatever it holds after loading can only have come from the
        // record.
        s().editing.UndoStack.clear();
        LoadLevelDataForUndo(store(), ConstructionOf(s()), true);
    }
    // The values must be saved before Open(), which reads them. Only the keys passed in are
    // written. If the save fails, the ASSERT leaves just this helper: the level is not opened, and
    // the calling test goes on.
    void WriteLevelRecord(const std::map<std::string, BoxValue>& values) {
        screen.ClearLevel();
        engine::Box box = store().openBox("level1");
        for (const auto& [key, value] : values) box.store(key, value);
        ASSERT_TRUE(box.save());
        Open();
    }
};

TEST_F(Records, ANeverPlayedLevelOpensEmptyWithTheFileBudget) {
    EXPECT_TRUE(s().world.lines.empty());
    EXPECT_TRUE(s().world.brickblocks.empty());
    EXPECT_EQ(Count(WOOD_MODE), 10);
    EXPECT_EQ(Count(STONE_MODE), 6);
    EXPECT_EQ(Count(COLUMN_MODE), 3);
    const std::vector<std::string> boxes = store().boxNames();
    // Opening a level and looking at it must not create a record for it.
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), "level1"), 0);
}

TEST_F(Records, ReopeningRestoresTheConstructionWithNothingToUndo) {
    Place(WOOD_MODE, {1500, 600});
    Place(STONE_MODE, {1440, 510});
    Reopen();

    EXPECT_EQ(Stored("level1", "track"), BoxValue("1500,607.5$1:1:0:0:105^:#"));
    // Planks and blocks draw from one sequence of ids: the plank got 1, so the block below has 2.
    EXPECT_EQ(Stored("level1", "blocks"), BoxValue("@1440,510$2:1:0:3^@"));
    EXPECT_EQ(Stored("level1", "undoids"), BoxValue(""));
    EXPECT_EQ(Stored("level1", "material:wood"), BoxValue(9.0));
    EXPECT_EQ(Stored("level1", "material:stone"), BoxValue(5.0));
    EXPECT_EQ(Stored("level1", "material:spire"), BoxValue(0.0));
    EXPECT_EQ(Stored("level1", "material:barrel"), BoxValue(-1.0));  // not in the level file

    ASSERT_EQ(s().world.lines.size(), 1u);
    ASSERT_EQ(s().world.brickblocks.size(), 1u);
    const PiecePtr plank = s().world.lines[0], block = s().world.brickblocks[0];
    EXPECT_EQ(plank->id, 1);
    EXPECT_EQ(plank->x, 1500);
    EXPECT_EQ(plank->y, 607.5);
    EXPECT_EQ(plank->len, 105);
    EXPECT_EQ(plank->lineType, PieceType::Wood);
    EXPECT_EQ(plank->parent(), s().world.plankLayer.get());
    EXPECT_EQ(block->id, 2);
    EXPECT_EQ(block->lineType, PieceType::Stone);
    // The block is 60 wide and centred on its x, so its left edge is 1440 - 30.
    EXPECT_EQ(block->bounds.left, 1410);
    EXPECT_EQ(block->parent(), s().world.blockLayer.get());
    for (const PiecePtr& piece : {plank, block}) {
        EXPECT_TRUE(piece->isVisible);
        EXPECT_TRUE(piece->isValid);
        EXPECT_FALSE(piece->removed);
    }
    EXPECT_EQ(Count(WOOD_MODE), 9);
    EXPECT_EQ(Count(STONE_MODE), 5);

    EXPECT_TRUE(s().editing.UndoStack.empty());
    // With an empty stack this must do nothing; in particular it must not take back the restored
    // pieces.
    Undo();
    EXPECT_TRUE(plank->isVisible);
    EXPECT_TRUE(block->isVisible);
    EXPECT_EQ(Count(WOOD_MODE), 9);
}

TEST_F(Records, ErasedPiecesStayOutAndBlocksKeepTheirHistory) {
    const PiecePtr block = Place(STONE_MODE, {1500, 600});
    Drag({1500, 600}, {1440, 600});
    ASSERT_EQ(block->x, 1440);
    Place(WOOD_MODE, {1500, 510});
    Pick(DELETE_MODE);
    // A plank placed at y 510 comes to rest at 517.5, so that is where the tap has to hit it.
    Tap({1500, 517.5});
    ASSERT_FALSE(s().world.lines[0]->isVisible);
    Reopen();

    EXPECT_EQ(Stored("level1", "track"), BoxValue(""));
    // The block's own fields give its place after the drag, and the one history entry gives the
    // place it was dragged from. The erased plank has left no trace, and its wood is back in the
    // counter.
    EXPECT_EQ(Stored("level1", "blocks"), BoxValue("@1440,600$1:1:0:3^1500,600$1:0#@"));
    EXPECT_TRUE(s().world.lines.empty());
    ASSERT_EQ(s().world.brickblocks.size(), 1u);
    EXPECT_EQ(s().world.brickblocks[0]->undo, (std::vector<UndoEntry>{{1500, 600, 0.0, 1}}));
    EXPECT_EQ(Count(WOOD_MODE), 10);
    // The history came back, but no stack entry reaches it.
    Undo();
    EXPECT_EQ(s().world.brickblocks[0]->x, 1440);
}

TEST_F(Records, ANegativeRotationComesBackUnchanged) {
    const PiecePtr plank = Place(WOOD_MODE, {1500, 600});
    // Takes the plank by its right end, 1500 + 105 / 2 = 1552.5, and pulls that end straight above
    // the centre, which turns the plank to -90 and does not move it.
    Drag({1552.5, 607.5}, {1500, 527.5});
    ASSERT_EQ(plank->rotation, -90);
    Reopen();
    EXPECT_EQ(Stored("level1", "track"), BoxValue("1500,607.5$1:1:-90:0:105^:#"));
    ASSERT_EQ(s().world.lines.size(), 1u);
    EXPECT_EQ(s().world.lines[0]->rotation, -90);
    // Upright, the plank is as tall as it is long. The tolerance allows for rounding in the turned
    // bounds.
    EXPECT_NEAR(s().world.lines[0]->bounds.bottom - s().world.lines[0]->bounds.top, 105, 1e-9);
}

TEST_F(Records, PiecesPlacedAfterReopeningGetNewIds) {
    Place(WOOD_MODE, {1500, 600});
    Place(STONE_MODE, {1440, 510});  // the last one placed is a block
    Reopen();
    const PiecePtr next = Place(WOOD_MODE, {1500, 660});
    ASSERT_NE(next, nullptr);
    // The next id must lie above those of both lists. Counting from the planks alone would give 2,
    // which the block already has.
    EXPECT_EQ(next->id, 3);
}

TEST_F(Records, ADamagedRecordLosesOnlyItsBrokenParts) {
    // In the blocks, only the first record is sound: "1#2#3" is no record and 9 is no block type.
    // The plank has no id and gets 5, one above the block's 4. The second track record is broken
    // and leaves nothing behind.
    WriteLevelRecord({{"blocks", BoxValue("@1440,510$4:1:0:3^@1#2#3@1500,600$5:1:0:9^@")},
                      {"track", BoxValue("1500,607.5$:1:0:0:105^:#12,3$x:#")},
                      {"undoids", BoxValue("4:")},
                      {"material:wood", BoxValue(7.0)},
                      {"material:stone", BoxValue("five")},
                      {"material:arch", BoxValue(1.5)}});
    ASSERT_TRUE(s().scene.isScreenReady);
    ASSERT_EQ(s().world.brickblocks.size(), 1u);
    EXPECT_EQ(s().world.brickblocks[0]->id, 4);
    ASSERT_EQ(s().world.lines.size(), 1u);
    EXPECT_EQ(s().world.lines[0]->id, 5);  // a record without an id takes the next new one
    EXPECT_EQ(s().editing.nextPieceId, 6);
    // What is left is the budget less what stands: the skipped records give their material back, and the
    // counters that do not match are not believed.
    EXPECT_EQ(Count(WOOD_MODE), 9);
    EXPECT_EQ(Count(STONE_MODE), 5);
    EXPECT_EQ(Count(ARCH_MODE), 2);
    EXPECT_TRUE(s().editing.UndoStack.empty());  // the level record never fills the stack
}

// The budget is 10 wood, 6 stone and 2 arches. Two planks and a block leave 8 and 5. In the
// damaged case 1e999 is beyond the range of a double and inf is no usable rotation, so one plank
// and no block remain, leaving 9 and 6 although the stored counters say 8 and 5.
TEST_F(Records, EveryCounterIsTheBudgetLessThePiecesThatStand) {
    struct Case {
        const char* name;
        std::map<std::string, BoxValue> record;
        int wood, stone;
    };
    const Case cases[] = {
        // A castle of two planks and a block whose counters were written whole.
        {"whole",
         {{"track", BoxValue("1500,607.5$1:1:0:0:105^:#1500,645$2:1:0:0:105^:#")},
          {"blocks", BoxValue("@1440,510$3:1:0:3^@")},
          {"material:wood", BoxValue(8.0)},
          {"material:stone", BoxValue(5.0)}},
         8, 5},
        // The second plank's record is damaged (a coordinate that is no number): its wood comes back.
        {"damaged plank",
         {{"track", BoxValue("1500,607.5$1:1:0:0:105^:#1e999,645$2:1:0:0:105^:#")},
          {"blocks", BoxValue("@1440,510$3:1:inf:3^@")},
          {"material:wood", BoxValue(8.0)},
          {"material:stone", BoxValue(5.0)}},
         9, 6},
        // Counters larger than the budget, negative, or missing.
        {"counters", {{"track", BoxValue("1500,607.5$1:1:0:0:105^:#")}, {"material:wood", BoxValue(500.0)},
                      {"material:stone", BoxValue(-3.0)}},
         9, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLevelRecord(c.record);
        EXPECT_EQ(Count(WOOD_MODE), c.wood);
        EXPECT_EQ(Count(STONE_MODE), c.stone);
        // No case stores an arch or its counter, so the full budget has to show.
        EXPECT_EQ(Count(ARCH_MODE), 2);
    }
}

TEST_F(Records, ResetWithYesLeavesAnEmptyConstructionAfterReloading) {
    Place(WOOD_MODE, {1500, 600});
    Place(STONE_MODE, {1440, 510});
    // Answer 2 of the alert declines the reset, and everything stays as it was; answer 1 further
    // down confirms it.
    run("tap " + Centre(*s().toolbar.buttons.resetButton) + "\nalert 2\nwait 100");
    EXPECT_EQ(s().world.lines.size(), 1u);
    EXPECT_EQ(Count(WOOD_MODE), 9);

    run("tap " + Centre(*s().toolbar.buttons.resetButton) + "\nalert 1\nwait 100");
    EXPECT_TRUE(s().world.lines.empty());
    EXPECT_TRUE(s().editing.UndoStack.empty());
    // Looked at before reopening, because the reset itself has to write the empty record.
    EXPECT_EQ(Stored("level1", "track"), BoxValue(""));
    EXPECT_EQ(Stored("level1", "blocks"), BoxValue("@"));
    EXPECT_EQ(Stored("level1", "material:wood"), BoxValue(10.0));
    Reopen();
    EXPECT_TRUE(s().world.lines.empty());
    EXPECT_TRUE(s().world.brickblocks.empty());
    EXPECT_EQ(Count(WOOD_MODE), 10);
    EXPECT_EQ(Count(STONE_MODE), 6);
}

// Four steps are left to undo at the stop: the plank's placement, its move, the second block's
// placement and its erasure. The first block's placement was already undone, so its id is not on
// the stack. The four calls of Undo() at the end take the steps back from the newest to the
// oldest, on pieces rebuilt from text.
TEST_F(Records, AStopRebuildsTheConstructionAndUndoGoesOn) {
    const PiecePtr plank = Place(WOOD_MODE, {1500, 600});
    Drag({1500, 607.5}, {1440, 570});
    const double movedX = plank->x, movedY = plank->y;
    const PiecePtr undone = Place(STONE_MODE, {1560, 510});
    Undo();
    ASSERT_TRUE(undone->removed);
    Place(STONE_MODE, {1500, 660});
    Pick(DELETE_MODE);
    Tap({1500, 660});
    const std::vector<int> stack = UndoIds();
    const int wood = Count(WOOD_MODE), stone = Count(STONE_MODE);

    StartAndStop();

    // The block itself is hidden, with 0 after its id 3, and its history entry holds the visible
    // state from before the erasure. Undo needs that entry to bring the block back.
    EXPECT_EQ(Stored("temp_level1", "blocks"), BoxValue("@1500,660$3:0:0:3^1500,660$1:0#@"));
    EXPECT_EQ(UndoIds(), stack);
    ASSERT_EQ(s().world.lines.size(), 1u);
    ASSERT_EQ(s().world.brickblocks.size(), 1u);  // the undone block is gone for good
    // The pointers from before the stop still keep the old objects alive, but those are no longer
    // in the world, so the new ones are fetched here.
    const PiecePtr plankAgain = s().world.lines[0], blockAgain = s().world.brickblocks[0];
    EXPECT_EQ(plankAgain->x, movedX);
    EXPECT_EQ(plankAgain->y, movedY);
    EXPECT_FALSE(blockAgain->isVisible);
    // An erased block must not be charged again when the pieces are rebuilt.
    EXPECT_EQ(Count(WOOD_MODE), wood);
    EXPECT_EQ(Count(STONE_MODE), stone);

    Undo();  // the erasure
    EXPECT_TRUE(blockAgain->isVisible);
    Undo();  // the block's placement
    EXPECT_TRUE(blockAgain->removed);
    Undo();  // the move
    EXPECT_EQ(plankAgain->x, 1500);
    EXPECT_EQ(plankAgain->y, 607.5);
    Undo();
    EXPECT_TRUE(plankAgain->removed);
    EXPECT_EQ(Count(WOOD_MODE), 10);
    EXPECT_EQ(Count(STONE_MODE), 6);
}

TEST_F(Records, AStopKeepsHiddenPlanksAndSkipsUnknownStackIds) {
    Place(WOOD_MODE, {1500, 600});
    Undo();  // placement taken back: the plank stays in the record, hidden
    Place(WOOD_MODE, {1440, 510});
    StartAndStop();
    // A plank whose placement was undone is still written, hidden, whereas a block in that state
    // is left out. Its id 1 is gone from the stack, which holds only the 2 of the second plank.
    EXPECT_EQ(Stored("temp_level1", "track"),
              BoxValue("1500,607.5$1:0:0:0:105^:#1440,517.5$2:1:0:0:105^:#"));
    EXPECT_EQ(Stored("temp_level1", "undoids"), BoxValue("2:"));
    ASSERT_EQ(s().world.lines.size(), 2u);
    EXPECT_FALSE(s().world.lines[0]->isVisible);

    engine::Box temp = store().openBox("temp_level1");
    temp.store("undoids", BoxValue("2:99:2:"));
    ASSERT_TRUE(temp.save());
    for (const PiecePtr& piece : s().world.lines) piece->removeSelf();
    s().world.lines.clear();
    LoadLevelDataForUndo(store(), ConstructionOf(s()), true);
    // The id 99 belongs to no piece and is dropped, while both entries of 2 stay. The stack held
    // one 2 before this load and was not emptied by hand, so loading replaces its content and does
    // not add to it.
    EXPECT_EQ(UndoIds(), (std::vector<int>{2, 2}));
}

TEST_F(Records, DumpReadsBothRecordsBack) {
    Place(STONE_MODE, {1500, 600});
    // Writes only the temporary record. The level has not been saved at this point, which is why
    // the level1 blocks in the dump are empty.
    SaveForUndo(store(), ConstructionOf(s()));
    run("dump");
    const nlohmann::json records = nlohmann::json::parse(game.output())["savedRecords"];
    ASSERT_EQ(records["temp_level1"]["blocks"].size(), 1u);
    EXPECT_EQ(records["temp_level1"]["blocks"][0]["id"], 1);
    // The JSON library turns the enum into its number, so this compares the number in the dump
    // with that of the type.
    EXPECT_EQ(records["temp_level1"]["blocks"][0]["lineType"], PieceType::Stone);
    EXPECT_EQ(records["temp_level1"]["undoids"], nlohmann::json::array({1}));
    EXPECT_TRUE(records["level1"]["blocks"].empty());
}

}  // namespace
}  // namespace zorvath
