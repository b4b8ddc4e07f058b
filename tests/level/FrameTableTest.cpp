/*
 * Checks the frame tables that cut sprite sheets into animation frames, and the sequences that
 * play them. Two tables are loaded by id alone; the barbarians' tables are JSON files read from an
 * assets folder, which the tests write into a temporary directory. Frames are addressed by their
 * position in the table, so the tests pin down order and count as well as rectangles. Faulty
 * tables must come back as an Outcome with an error text that says what is wrong.
 */
#include "level/FrameTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "level/SpriteSheets.h"
#include "tests/support/TempDir.h"

namespace zorvath {
namespace {

using ::testing::HasSubstr;

FrameTable load(FrameTableId id) {
    Outcome<FrameTable> table = loadFrameTable(id);
    // A failed load is recorded without ending the test, and an empty table is returned. The size
    // assertions in the callers then stop them before they index into it.
    if (!table.ok()) ADD_FAILURE() << table.error();
    return table.ok() ? table.value() : FrameTable{};
}

TEST(FrameTable, SiegeEngineFramesSkipNumberEight) {
    // This id stands for the siege engine's table; the barbarians' own sheets are loaded by stem
    // through loadBarbarianTable.
    const FrameTable table = load(FrameTableId::Barbarians);
    EXPECT_EQ(table.sheet, "barbarians.png");
    EXPECT_EQ(table.spriteSourceWidth, 251);
    EXPECT_EQ(table.spriteSourceHeight, 280);
    ASSERT_EQ(table.frames.size(), 12u);
    // The frames the siege engine's shot acts on, by table position.
    EXPECT_EQ(table.frames[0].name, "ZorvathAnime0001.png");
    EXPECT_EQ(table.frames[6].name, "ZorvathAnime0007.png");
    // The gap in the numbering is here: up to position 6 the number is position + 1, from position
    // 7 on it is position + 2. Code that picks a frame by its number would be one off from here.
    EXPECT_EQ(table.frames[7].name, "ZorvathAnime0009.png");
    EXPECT_EQ(table.frames[8].name, "ZorvathAnime0010.png");
    EXPECT_EQ(table.frames[9].name, "ZorvathAnime0011.png");
    EXPECT_EQ(table.frames[11].name, "ZorvathAnime0013.png");
    EXPECT_EQ(table.frames[0].textureRect, (FrameRect{233, 2, 203, 272}));
    // textureRect is the place in the sheet, spriteColorRect the place inside the untrimmed 251 by
    // 280 frame. Both have the same size, and the trimmed part must fit: 44 + 203 = 247 and 6 +
    // 272 = 278.
    EXPECT_EQ(table.frames[0].spriteColorRect, (FrameRect{44, 6, 203, 272}));
    EXPECT_EQ(table.frames[4].textureRect, (FrameRect{203, 718, 217, 202}));
    EXPECT_EQ(table.frames[11].spriteColorRect, (FrameRect{48, 6, 199, 272}));
    for (const Frame& frame : table.frames) {
        EXPECT_TRUE(frame.spriteTrimmed);
        EXPECT_FALSE(frame.textureRotated);
    }
}

TEST(FrameTable, CommanderRepeatsTwoPairsOfFrames) {
    const FrameTable table = load(FrameTableId::Commander);
    EXPECT_EQ(table.sheet, "commander.png");
    EXPECT_EQ(table.spriteSourceWidth, 109);
    EXPECT_EQ(table.spriteSourceHeight, 145);
    ASSERT_EQ(table.frames.size(), 12u);
    EXPECT_EQ(table.frames[0].name, "Commader_01.png");
    EXPECT_EQ(table.frames[11].name, "Commader_12.png");
    // The repeated frames keep names of their own and share only the picture: positions 0 and 2
    // are one pair, 6 and 8 the other. The unequal check below shows that the rectangles do differ
    // elsewhere.
    EXPECT_EQ(table.frames[0].textureRect, table.frames[2].textureRect);
    EXPECT_EQ(table.frames[6].textureRect, table.frames[8].textureRect);
    EXPECT_NE(table.frames[0].textureRect, table.frames[1].textureRect);
    EXPECT_EQ(table.frames[1].spriteColorRect, (FrameRect{14, 1, 69, 141}));
    EXPECT_EQ(table.frames[9].textureRect, (FrameRect{2, 145, 83, 139}));
}

TEST(FrameTable, BarbarianFramesStandInLexicalOrder) {
    // The names sort as text, so 10 to 19 come between 1 and 2. Position 1 holds frame 10,
    // position 11 holds frame 2 and the last one frame 9.
    const int order[] = {1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 2, 20, 21, 22,
                         23, 24, 25, 26, 27, 28, 29, 3, 4, 5, 6, 7, 8, 9};
    std::vector<std::string> expected;
    for (int n : order) expected.push_back("Viking1_Sad_" + std::to_string(n) + ".png");
    EXPECT_EQ(barbarianFrameNames("Viking1_Sad"), expected);
}

// Every sequence the game plays: its frames, its length and how often it repeats.
TEST(FrameTable, SequencesOfTheSheets) {
    // Start counts from 1. A count may be smaller than its table: the commander's sequence plays
    // 10 frames while the table holds 12.
    const struct {
        SequenceDef sequence;
        const char* name;
        int start, count, time, loopCount;
    } cases[] = {
        {BARBARIANS_SEQUENCE, "barbarians", 1, 12, 1000, 0},
        {COMMANDER_SEQUENCE, "commander", 1, 10, 1000, 0},
        {BARBARIAN_SHEETS[0].sequence, "commander_happy", 1, 29, 2000, 1},
        {BARBARIAN_SHEETS[1].sequence, "commander_happy", 1, 29, 2000, 1},
        {BARBARIAN_SHEETS[2].sequence, "viking_happy", 1, 29, 2000, 1},
        {BARBARIAN_SHEETS[3].sequence, "viking_happy", 1, 29, 2000, 1},
        {BARBARIAN_SHEETS[4].sequence, "viking4_happy", 1, 29, 2000, 1},
        {BARBARIAN_SHEETS[5].sequence, "viking4_happy", 1, 29, 2000, 1},
        {BURST_SHEET.sequence, "poof", 1, 10, 1000, 1},
        {EXPLOSION_SHEET.sequence, "poof", 1, 10, 1000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.sequence.name, c.name);
        EXPECT_EQ(c.sequence.start, c.start);
        EXPECT_EQ(c.sequence.count, c.count);
        EXPECT_EQ(c.sequence.time, c.time);
        EXPECT_EQ(c.sequence.loopCount, c.loopCount);
    }
    // The sad sheets carry sequence names ending in "happy" as well, so the stem is what tells the
    // two sheets of a pair apart. The order must match BARBARIAN_SHEETS, and a sheet added there
    // needs a stem here, since the loop runs to that array's size.
    const char* stems[] = {"Viking1_Happy", "Viking1_Sad", "Viking2_Happy", "Viking2_Sad", "Viking4_Happy", "Viking4_Sad"};
    for (std::size_t i = 0; i < BARBARIAN_SHEETS.size(); ++i) EXPECT_EQ(BARBARIAN_SHEETS[i].stem, stems[i]);

    // Grid sheets have no table: equal square frames are described by their side and number, and
    // the 10 frames match the count of both sequences above.
    const struct {
        GridSheet sheet;
        const char* image;
        int side;
    } grids[] = {{BURST_SHEET, "burst.png", 45}, {EXPLOSION_SHEET, "explosion.png", 64}};
    for (const auto& g : grids) {
        EXPECT_EQ(g.sheet.image, g.image);
        EXPECT_EQ(g.sheet.frameWidth, g.side) << g.image;
        EXPECT_EQ(g.sheet.frameHeight, g.side) << g.image;
        EXPECT_EQ(g.sheet.frameCount, 10) << g.image;
    }
}

// Builds a valid table for any list of names, so a test can spoil just the order or the number of
// frames.
nlohmann::json barbarianTable(const std::string& stem, const std::vector<std::string>& names) {
    nlohmann::json frames = nlohmann::json::array();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Frames 135 wide stand 140 apart and never overlap. Each fits its untrimmed size of 217
        // by 289: 30 + 135 = 165, and 12 + 277 = 289 just reaches the bottom.
        const int x = static_cast<int>(i) * 140;
        frames.push_back({{"name", names[i]},
                          {"textureRect", {x, 0, 135, 277}},
                          {"spriteColorRect", {30, 12, 135, 277}},
                          {"spriteTrimmed", true},
                          {"textureRotated", false}});
    }
    return {{"sheet", stem + ".png"}, {"sourceSize", {217, 289}}, {"frames", frames}};
}

TEST(FrameTable, BarbarianTableFromTheAssetsFolder) {
    testing::TempDir assets;
    const std::vector<std::string> names = barbarianFrameNames("Viking2_Happy");
    testing::writeFile(assets / "Viking2_Happy.json", barbarianTable("Viking2_Happy", names).dump());
    Outcome<FrameTable> table = loadBarbarianTable(assets.path(), "Viking2_Happy");
    ASSERT_TRUE(table.ok()) << table.error();
    EXPECT_EQ(table.value().frames.size(), 29u);
    EXPECT_EQ(table.value().frames[1].name, "Viking2_Happy_10.png");

    // The same 29 names in counting order. Frame 1 is right in both orders, so the first mismatch
    // is frame 2, counted from 1 in the message.
    std::vector<std::string> numeric;
    for (int n = 1; n <= 29; ++n) numeric.push_back("Viking2_Sad_" + std::to_string(n) + ".png");
    testing::writeFile(assets / "Viking2_Sad.json", barbarianTable("Viking2_Sad", numeric).dump());
    Outcome<FrameTable> wrongOrder = loadBarbarianTable(assets.path(), "Viking2_Sad");
    ASSERT_FALSE(wrongOrder.ok());
    EXPECT_THAT(wrongOrder.error(), HasSubstr("frame 2 is \"Viking2_Sad_2.png\", not \"Viking2_Sad_10.png\""));

    std::vector<std::string> short28 = barbarianFrameNames("Viking4_Sad");
    // Drops the last name, frame 9. The 28 that remain are in the right order, which leaves the
    // count as the only thing wrong.
    short28.pop_back();
    testing::writeFile(assets / "Viking4_Sad.json", barbarianTable("Viking4_Sad", short28).dump());
    Outcome<FrameTable> shortTable = loadBarbarianTable(assets.path(), "Viking4_Sad");
    ASSERT_FALSE(shortTable.ok());
    EXPECT_THAT(shortTable.error(), HasSubstr("holds 28 frames, not 29"));

    // This file was never written to the temporary folder; a missing file is reported like any
    // other bad table.
    Outcome<FrameTable> missing = loadBarbarianTable(assets.path(), "Viking1_Happy");
    ASSERT_FALSE(missing.ok());
    EXPECT_THAT(missing.error(), HasSubstr("Viking1_Happy.json: cannot be opened"));
}

TEST(FrameTable, RejectsFramesTheGameCannotDraw) {
    const auto table = [](const std::string& frame) {
        return R"({"sheet":"s.png","sourceSize":[100,100],"frames":[)" + frame + "]}";
    };
    // The sound part of a frame, left open at its end. Each case adds the last two fields and the
    // closing brace, and spoils one of them: 60 + 50 = 110 runs past the width of 100, and 40 by
    // 50 does not match the 50 by 50 texture.
    const std::string ok = R"("name":"a.png","textureRect":[0,0,50,50],"spriteTrimmed":true)";
    const struct {
        std::string json;
        const char* says;
    } cases[] = {
        {"nope", "not a JSON object"},
        {R"({"sheet":"s.png","sourceSize":[100,100],"frames":[]})", "no list \"frames\""},
        {R"({"sheet":"s.png","frames":[{}]})", "no \"sourceSize\""},
        {table("{" + ok + R"(,"spriteColorRect":[0,0,50,50],"textureRotated":true})"), "stored turned"},
        {table("{" + ok + R"(,"spriteColorRect":[60,0,50,50],"textureRotated":false})"), "outside its untrimmed size"},
        {table("{" + ok + R"(,"spriteColorRect":[0,0,40,50],"textureRotated":false})"), "different sizes"},
        {table("{" + ok + R"(,"spriteColorRect":[0,0,50],"textureRotated":false})"), "frame 1 (\"a.png\") has no \"spriteColorRect\""},
    };
    for (const auto& c : cases) {
        Outcome<FrameTable> parsed = parseFrameTable(c.json, "t.json");
        ASSERT_FALSE(parsed.ok()) << c.json;
        // Only part of the message is compared, so its wording around that part may change.
        EXPECT_THAT(parsed.error(), HasSubstr(c.says)) << c.json;
    }
}

// Once the asset build has packed the barbarian sheets, their tables must be the ones the game reads.
TEST(FrameTable, BuiltBarbarianTablesLoad) {
    const std::filesystem::path assets = ZORVATH_TEST_ASSETS_DIR;
    // One file stands for the whole build: without it the test is skipped, but once it exists all
    // the sheets must load, so a half-finished build fails.
    if (!std::filesystem::exists(assets / "Viking1_Happy.json")) GTEST_SKIP() << "barbarian sheets not built yet";
    for (const BarbarianSheet& sheet : BARBARIAN_SHEETS) {
        Outcome<FrameTable> table = loadBarbarianTable(assets, sheet.stem);
        EXPECT_TRUE(table.ok()) << table.error();
    }
}

}  // namespace
}  // namespace zorvath
