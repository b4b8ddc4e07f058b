/*
 * Fixes the text format of castle records from both sides: what the writers produce and what the
 * parsers accept. A plank record ends with "#", a block record stands between two "@", and both
 * put their undo history after "^". Whether UndoStack is set decides the form written: without it
 * only standing pieces appear and planks lose their history, with it hidden pieces and plank
 * histories are kept too. The parsers get the writers' own output first and then damaged text,
 * where a broken record must not take its neighbours along. The last test sends the three texts
 * through a store that is closed and opened again.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/Tools.h"
#include "engine/store/BoxStore.h"
#include "game/records/LevelManager.h"
#include "game/records/RecordReader.h"
#include "tests/support/TempDir.h"

namespace zorvath {
// gtest finds this printer by argument-dependent lookup, so it has to stand in the namespace of
// PieceRecord and not in the unnamed one below.
void PrintTo(const PieceRecord& r, std::ostream* out) {
    *out << "{id " << (r.id ? std::to_string(*r.id) : "none") << " at " << r.x << "," << r.y << " vis " << r.visible
         << " rot " << r.rotation << " type " << int(r.lineType) << " len " << r.len << " undo";
    for (const UndoEntry& e : r.undo) {
        *out << " (" << e.x << "," << e.y << " vis " << e.visible << " rot "
             << (e.rotation ? std::to_string(*e.rotation) : "none") << ")";
    }
    *out << "}";
}

namespace {

using LevelManager::BlocksText;
using LevelManager::TrackText;
using LevelManager::UndoIdsText;

// Visibility is left at its default, which the tests rely on being true: the first plank written
// below has 1 in that field.
PieceRecord Plank(int id, double x, double y, double rotation = 0, double len = 165, PieceType type = PieceType::Wood) {
    PieceRecord p;
    p.id = id;
    p.x = x;
    p.y = y;
    p.rotation = rotation;
    p.lineType = type;
    p.len = len;
    return p;
}

// No length is set, since a block record has no field for one.
PieceRecord Block(int id, double x, double y, PieceType type, double rotation = 0) {
    PieceRecord b;
    b.id = id;
    b.x = x;
    b.y = y;
    b.rotation = rotation;
    b.lineType = type;
    return b;
}

// Keeps the empty ids, so that a piece read without an id still counts and is not mistaken for a
// skipped record.
std::vector<std::optional<int>> Ids(const std::vector<PieceRecord>& records) {
    std::vector<std::optional<int>> ids;
    for (const PieceRecord& r : records) ids.push_back(r.id);
    return ids;
}

// Fourteen significant digits hide the rounding noise of doubles: 0.1 + 0.2 is slightly more than
// 0.3 and still prints as 0.3. A whole number of fifteen digits no longer fits and turns to
// exponent form; the final 5 of 123456789012345 is an exact tie and goes to the even 4.
TEST(RecordNumber, ShortestGeneralNotationWithFourteenDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {105, "105"},         {232.5, "232.5"},     {-45, "-45"},      {0, "0"},
        {0.1 + 0.2, "0.3"},   {1.0 / 3, "0.33333333333333"},           {-7.5, "-7.5"},
        {1e20, "1e+20"},      {1.5e-7, "1.5e-07"},  {123456789012345.0, "1.2345678901234e+14"},
    };
    for (const auto& c : cases) EXPECT_EQ(LevelManager::RecordNumber(c.value), c.text) << c.value;
}

TEST(RecordWriter, OneMediumPlankIsTheDocumentedRecord) {
    ConstructionRecord data;
    data.lines = {Plank(1, 232.5, 412.5)};
    // The fields are x,y$id:visible:rotation:type:length, then "^", the history, and ":#". Here
    // the history is empty and type 0 is wood.
    EXPECT_EQ(TrackText(data), "232.5,412.5$1:1:0:0:165^:#");
    EXPECT_EQ(BlocksText(data), "@");
    EXPECT_EQ(UndoIdsText(data), "");
}

TEST(RecordWriter, EmptyConstructionWritesEmptyTrackAndBareAt) {
    for (bool withStack : {false, true}) {
        ConstructionRecord data;
        // An empty stack is not the same as no stack, as the second selects the level form. With
        // no pieces, both forms must give the same texts.
        if (withStack) data.UndoStack = std::vector<int>{};
        EXPECT_EQ(TrackText(data), "");
        EXPECT_EQ(BlocksText(data), "@");
        EXPECT_EQ(UndoIdsText(data), "");
    }
}

// The level record keeps only what stands, with the history of blocks but not of planks.
TEST(RecordWriter, LevelRecordSkipsHiddenPiecesAndPlankHistory) {
    ConstructionRecord data;
    data.lines = {Plank(1, 300, 457.5, -45), Plank(2, 400, 457.5)};
    data.lines[0].undo = {{300, 400, 0.0, 1}};
    data.lines[1].visible = false;
    data.brickblocks = {Block(3, 500, 450, PieceType::Stone), Block(4, 600, 450, PieceType::Arch), Block(5, 700, 450, PieceType::Mud)};
    // The second entry has no rotation. It is written as nothing between ":" and "#", which keeps
    // it apart from a rotation of 0.
    data.brickblocks[0].undo = {{510, 440, 15.0, 1}, {520, 430, std::nullopt, 1}};
    data.brickblocks[1].visible = false;
    data.brickblocks[2].visible = false;
    data.brickblocks[2].removed = true;

    EXPECT_EQ(TrackText(data), "300,457.5$1:1:-45:0:165^:#");
    // Only block 3 is left. Its own fields are id 3, visible 1, rotation 0 and type 3, and after
    // "^" each history entry is x,y$visible:rotation closed by "#".
    EXPECT_EQ(BlocksText(data), "@500,450$3:1:0:3^510,440$1:15#520,430$1:#@");
    EXPECT_EQ(UndoIdsText(data), "");
}

// The temporary record keeps every plank with its history, hidden blocks, and the stack; a block whose
// placement undo took back is left out.
TEST(RecordWriter, TemporaryRecordKeepsHistoryHiddenPiecesAndStack) {
    ConstructionRecord data;
    data.lines = {Plank(1, 300, 457.5, -45, 225, PieceType::Column)};
    data.lines[0].undo = {{300, 400, 0.0, 1}, {315, 400, -15.0, 1}};
    data.lines[0].visible = false;
    data.brickblocks = {Block(2, 500, 450, PieceType::Barrel), Block(3, 600, 450, PieceType::Spire)};
    data.brickblocks[0].visible = false;
    data.brickblocks[1].removed = true;
    data.brickblocks[1].visible = false;
    data.UndoStack = std::vector<int>{1, 2, 1, 1};

    // Plank entries are closed by "_" instead of "#", because "#" already ends the plank record.
    EXPECT_EQ(TrackText(data), "300,457.5$1:0:-45:1:225^300,400$1:0_315,400$1:-15_:#");
    EXPECT_EQ(BlocksText(data), "@500,450$2:0:0:4^@");
    // An id appears once for each step that can be undone, so repeats and their order have to be
    // kept. Every id is followed by its own ":", the last one included.
    EXPECT_EQ(UndoIdsText(data), "1:2:1:1:");
}

TEST(RecordReader, WhatTheWriterWritesReadsBackUnchanged) {
    ConstructionRecord data;
    // The coordinates are exact in binary and need fewer than fourteen digits, so the doubles can
    // be compared for equality after the trip through text.
    data.lines = {Plank(7, 232.5, 412.5, -45), Plank(2, 0.125, -1234.0625, 90, 105, PieceType::Column),
                  Plank(3, 600, 300, 0, 225)};
    data.lines[0].undo = {{200, 400, 0.0, 1}, {215, 400, -30.0, 1}, {215, 400, std::nullopt, 1}};
    data.lines[1].visible = false;
    data.brickblocks = {Block(4, 450, 435, PieceType::Mud, -135), Block(5, 800, 420, PieceType::Arch, 345)};
    data.brickblocks[0].undo = {{465, 435, -120.0, 1}};
    data.brickblocks[1].visible = false;
    // The stack has to be set for this round trip: without it the writer would leave out the
    // hidden pieces and the plank history, and the lists would differ.
    data.UndoStack = std::vector<int>{7, 7, 4, 7, 5};

    EXPECT_EQ(ParseTrackData(TrackText(data)), data.lines);
    EXPECT_EQ(ParseBlocksDataUndo(BlocksText(data)), data.brickblocks);
    EXPECT_EQ(ParseUndoIds(UndoIdsText(data)), *data.UndoStack);
}

TEST(RecordReader, PiecesOfEveryTypeAndLengthReadBack) {
    ConstructionRecord data;
    for (PieceType type : {PieceType::Wood, PieceType::Column}) {
        // The growing list supplies the ids: two types in three lengths give the planks 1 to 6.
        for (double len : {105.0, 165.0, 225.0}) data.lines.push_back(Plank(int(data.lines.size()) + 1, 15, 30, 0, len, type));
    }
    for (PieceType type : {PieceType::Mud, PieceType::Stone, PieceType::Barrel, PieceType::Arch, PieceType::Spire}) {
        data.brickblocks.push_back(Block(10 + int(type), 60, 90, type));
    }
    EXPECT_EQ(ParseTrackData(TrackText(data)), data.lines);
    EXPECT_EQ(ParseBlocksDataUndo(BlocksText(data)), data.brickblocks);
}

TEST(RecordReader, PiecesPartsAreReadOnTheirOwn) {
    const std::optional<Point> xy = MakeXY("232.5,-412.5");
    ASSERT_TRUE(xy);
    EXPECT_EQ(xy->x, 232.5);
    EXPECT_EQ(xy->y, -412.5);
    EXPECT_EQ(MakeXY("232.5"), std::nullopt);
    EXPECT_EQ(ParseForLineUndo(":#"), std::vector<UndoEntry>{});
    // Entries are split at "_". The first has the rotation -15; the second has nothing after its
    // ":" and must come back as no rotation, not as 0.
    EXPECT_EQ(ParseForLineUndo("1,2$1:-15_3,4$1:_:#"),
              (std::vector<UndoEntry>{{1, 2, -15.0, 1}, {3, 4, std::nullopt, 1}}));
    const std::optional<PieceRecord> plank = ParseForLine1("15,7.5$:1:30:1:105^:#");
    ASSERT_TRUE(plank);
    EXPECT_EQ(plank->id, std::nullopt);
    EXPECT_EQ(plank->rotation, 30);
    EXPECT_EQ(plank->lineType, PieceType::Column);
}

// A damaged value loses the broken records only; reading never fails as a whole.
TEST(RecordReader, MalformedBlockRecordsAreSkippedAndTheRestKept) {
    // One "@" both closes a record and opens the next. Most rows put a broken record 3 before a
    // sound record 4, so a result of only 4 shows that the parser found its footing again. A bad
    // history entry costs the whole piece: the block is dropped, not read with a shorter history.
    const struct {
        const char* text;
        std::vector<std::optional<int>> ids;
    } cases[] = {
        {"", {}},
        {"no records at all", {}},
        {"@", {}},
        {"@@@", {}},
        {"@500,450$3:1:0:3^@", {3}},
        {"junk before@500,450$3:1:0:3^@", {3}},
        {"@500,450$3:1:0:3^@600,450$4:1:0:2^", {3}},               // last record never closed
        {"@500,450$3:1:0:3^@garbage@600,450$4:1:0:2^@", {3, 4}},
        {"@500;450$3:1:0:3^@600,450$4:1:0:2^@", {4}},              // no comma
        {"@500,450$3:1:0^@600,450$4:1:0:2^@", {4}},                // a field short
        {"@500,450$3:1:0:3:9^@600,450$4:1:0:2^@", {4}},            // a field too many
        {"@500,450$3:1:0:9^@600,450$4:1:0:2^@", {4}},              // no such block type
        {"@500,450$3:1:0:0^@600,450$4:1:0:2^@", {4}},              // a plank among blocks
        {"@500,450$3:2:0:3^@600,450$4:1:0:2^@", {4}},              // visibility is 0 or 1
        {"@500,450$-3:1:0:3^@600,450$4:1:0:2^@", {4}},             // ids are positive
        {"@500,450$3.5:1:0:3^@600,450$4:1:0:2^@", {4}},            // ids are whole
        {"@500,450$99999999999:1:0:3^@600,450$4:1:0:2^@", {4}},    // ids fit
        {"@500,450$3:1:nan:3^@600,450$4:1:0:2^@", {4}},
        {"@500,450$3:1:0:3@600,450$4:1:0:2^@", {4}},               // "^" lost
        {"@500,450$3:1:0:3^1,2$1:0@600,450$4:1:0:2^@", {4}},       // history entry without its "#"
        {"@500,450$3:1:0:3^1,2$1:0#x@600,450$4:1:0:2^@", {4}},
        {"@500,450$3:1:0:3^1,2:1:0#@600,450$4:1:0:2^@", {4}},      // history entry without "$"
        {"@500,450$3:1:0:3^1,2$1:0:5#@600,450$4:1:0:2^@", {4}},
        {"@500,450$3:1:0:3^1,2$1:0#3,4$1:15#@", {3}},
        {"@500,450$:1:0:3^@", {std::nullopt}},
    };
    for (const auto& c : cases) EXPECT_EQ(Ids(ParseBlocksDataUndo(c.text)), c.ids) << c.text;
}

TEST(RecordReader, MalformedPlankRecordsAreSkippedAndTheRestKept) {
    // Planks follow the same rule with "#" as the end of a record, so reading resumes after the
    // next "#". Length and type are checked as well: 100 is none of the three lengths, and type 3
    // belongs to a block.
    const struct {
        const char* text;
        std::vector<std::optional<int>> ids;
    } cases[] = {
        {"", {}},
        {"#", {}},
        {"1,2$1:1:0:0:105^:#", {1}},
        {"1,2$1:1:0:0:105^:#3,4$2:1:0:1:225^", {1}},               // tail without its "#"
        {"1,2$1:1:0:0:105^:#garbage#3,4$2:1:0:1:225^:#", {1, 2}},
        {"1,2$1:1:0:0:100^:#3,4$2:1:0:1:225^:#", {2}},             // not one of the three lengths
        {"1,2$1:1:0:3:105^:#3,4$2:1:0:1:225^:#", {2}},             // a block type among planks
        {"1,2$1:1:0:0^:#3,4$2:1:0:1:225^:#", {2}},
        {"1,2$1:1:0:0:105:#3,4$2:1:0:1:225^:#", {2}},              // no "^"
        {"1,2$1:1:0:0:105^#3,4$2:1:0:1:225^:#", {2}},              // closing ":" lost
        {"1,2$1:1:0:0:105^5,6$1:0:#3,4$2:1:0:1:225^:#", {2}},      // entry without its "_"
        {"1,2$1:1:0:0:105^5,6$1_:#3,4$2:1:0:1:225^:#", {2}},
        {"1,2$1:1:0:0:105^5,6$1:x_:#3,4$2:1:0:1:225^:#", {2}},
        {"1,2$1:1:0:0:105^5,6$1:15_:#", {1}},
        {"1,2$1:1:0:0:105^5,6$1:15_:#$$$,,,:::^^^___", {1}},
    };
    for (const auto& c : cases) EXPECT_EQ(Ids(ParseTrackData(c.text)), c.ids) << c.text;
}

TEST(RecordReader, UndoIdsSkipWhatIsNoId) {
    // An id counts only with its closing ":", so "5" alone gives nothing. Zero, negative,
    // fractional and empty parts are passed over: "-1:0:4.5:7:" leaves just 7.
    const struct {
        const char* text;
        std::vector<int> ids;
    } cases[] = {
        {"", {}}, {"1:2:1:", {1, 2, 1}}, {"1:x:3:", {1, 3}}, {"5", {}}, {"1::2:", {1, 2}}, {"-1:0:4.5:7:", {7}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseUndoIds(c.text), c.ids) << c.text;
}

// A stored id is returned as it is and lifts the counter to one above itself if the counter was
// lower; a missing id takes the counter's value and moves it on. So after 9 is taken with the
// counter at 7, the next piece without an id gets 10. Without the lift, a new piece could share an
// id with a loaded one, and an entry of the undo stack could no longer tell them apart.
TEST(RecordReader, IdsAfterReadingExceedEveryStoredId) {
    int next = 1;
    EXPECT_EQ(TakePieceId(5, next), 5);
    EXPECT_EQ(next, 6);
    EXPECT_EQ(TakePieceId(2, next), 2);
    EXPECT_EQ(next, 6);  // never lowered
    EXPECT_EQ(TakePieceId(std::nullopt, next), 6);
    EXPECT_EQ(next, 7);
    EXPECT_EQ(TakePieceId(9, next), 9);
    EXPECT_EQ(TakePieceId(std::nullopt, next), 10);
    EXPECT_EQ(next, 11);
}

TEST(RecordBox, SaveForUndoWritesTheThreeValuesToTheDevice) {
    testing::TempDir dir;
    ConstructionRecord data;
    data.lines = {Plank(1, 232.5, 412.5)};
    data.UndoStack = std::vector<int>{1};
    {
        // The inner scope destroys the store before the file is opened again, so the values
        // checked below come from disk and not from an object still in memory.
        engine::BoxStore store = engine::BoxStore::open(dir / "store.sqlite3").store;
        engine::Box box = store.openBox("temp_level1");
        // The test makes no save() call of its own, so SaveForUndo has to do all that is needed
        // for the values to last.
        ASSERT_TRUE(LevelManager::SaveForUndo(box, data));
    }
    engine::BoxStore store = engine::BoxStore::open(dir / "store.sqlite3").store;
    const engine::Box box = store.openBox("temp_level1");
    EXPECT_EQ(box.retrieve("track"), engine::BoxValue(std::string("232.5,412.5$1:1:0:0:165^:#")));
    EXPECT_EQ(box.retrieve("blocks"), engine::BoxValue(std::string("@")));
    EXPECT_EQ(box.retrieve("undoids"), engine::BoxValue(std::string("1:")));
}

}  // namespace
}  // namespace zorvath
