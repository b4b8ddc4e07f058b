/*
 * Encodes castles with MakeCastleCode, decodes them with ReadCastleCode and compares the pieces,
 * then checks that unusable codes are refused with a fitting message. A decoded castle is a
 * SavedCastle whose track and blocks texts still have to be parsed, so the record parsers take
 * part in the comparisons. Ids are taken off the expected pieces first, because a code does not
 * carry them. Codes for the deeper refusals are assembled by hand with a matching checksum, since
 * a wrong checksum would hide the fault that the case is about.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "common/Tools.h"
#include "engine/net/UrlCodec.h"
#include "engine/store/Deflate.h"
#include "game/records/CastleCode.h"
#include "game/records/CastleFile.h"
#include "game/records/RecordReader.h"

namespace zorvath {
namespace {

namespace fs = std::filesystem;

// Needs both entries to be present and to hold strings: std::get throws on a value of another
// type, and gtest reports the exception as a failure. UndoStack stays unset.
ConstructionRecord PiecesOf(const SavedCastle& castle) {
    ConstructionRecord record;
    record.lines = ParseTrackData(std::get<std::string>(castle.at("track")));
    record.brickblocks = ParseBlocksDataUndo(std::get<std::string>(castle.at("blocks")));
    return record;
}

// As a code carries them: the ids stay at home.
std::vector<PieceRecord> WithoutIds(std::vector<PieceRecord> pieces) {
    for (PieceRecord& piece : pieces) piece.id.reset();
    return pieces;
}

// ADD_FAILURE marks the test as failed but lets it run on. The fatal ASSERT macros cannot be used
// here, because they return without a value and this function returns a castle.
SavedCastle CastleFile(const fs::path& path) {
    Outcome<SavedCastle> read = ReadCastleFile(path.string());
    if (!read.ok()) ADD_FAILURE() << read.error();
    return read.ok() ? read.value() : SavedCastle{};
}

// A code as a foreign or damaged maker would write it: the version, the level and the stream, any bytes,
// with a checksum that holds.
std::string ForgedCode(unsigned char version, int level, const std::string& stream) {
    // The level takes two bytes, high byte first: level 5 becomes 0 and 5.
    std::string bytes = std::string(1, char(version)) + char(level >> 8) + char(level & 0xff) + stream;
    // The checksum covers version, level and stream, so it must be taken before its own four bytes
    // are appended, highest first.
    const std::uint32_t crc = engine::crc32Of(bytes);
    for (int shift = 24; shift >= 0; shift -= 8) bytes += char((crc >> shift) & 0xff);
    return engine::base64Url(bytes);
}

TEST(CastleCode, EveryCastleOfTheLevelsComesBackPieceForPiece) {
    // Two digits are required, and the optional group also admits names with a further part
    // between the number and the extension.
    const std::regex sceneCastle("Scene([0-9]{2})(\\..*)?\\.castle");
    int castles = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(std::string(ZORVATH_TEST_SOURCE_DIR) + "/assets/levels")) {
        std::smatch match;
        // The match holds iterators into this string, so the name must stay alive until match[1]
        // has been read.
        const std::string name = entry.path().filename().string();
        if (!std::regex_match(name, match, sceneCastle)) continue;
        const int level = std::stoi(match[1]);
        const ConstructionRecord pieces = PiecesOf(CastleFile(entry.path()));
        // Two empty castles would compare equal and prove nothing.
        ASSERT_FALSE(pieces.lines.empty() && pieces.brickblocks.empty()) << name;
        const std::string code = MakeCastleCode(level, pieces);
        EXPECT_TRUE(std::regex_match(code, std::regex("[A-Za-z0-9_-]+"))) << name << ": " << code;
        const Outcome<SavedCastle> read = ReadCastleCode(code, level);
        ASSERT_TRUE(read.ok()) << name << ": " << read.error();
        const ConstructionRecord back = PiecesOf(read.value());
        EXPECT_EQ(back.lines, WithoutIds(pieces.lines)) << name;
        EXPECT_EQ(back.brickblocks, WithoutIds(pieces.brickblocks)) << name;
        ++castles;
    }
    // Without this the test would pass even if no file name had matched.
    EXPECT_GE(castles, 5);
}

TEST(CastleCode, AFullBudgetCastleTakesUnderThreeHundredCharacters) {
    const std::string code = MakeCastleCode(
        5, PiecesOf(CastleFile(std::string(ZORVATH_TEST_SOURCE_DIR) + "/bench/level5_full_budget.castle")));
    EXPECT_LT(code.size(), 300u) << code;
}

TEST(CastleCode, OnlyTheStandingPiecesTravelWithoutIdsOrHistories) {
    ConstructionRecord castle;
    PieceRecord plank{7, 1207.5, 622.5, true, 90, PieceType::Wood, 165, {{1200, 600, 0, 1}}};
    PieceRecord erased{8, 1300, 600, false, 0, PieceType::Wood, 105, {}};
    PieceRecord block{9, 1245, 660, true, 0, PieceType::Stone, 0, {{1230, 660, std::nullopt, 1}}};
    // Visible but removed, while the erased plank is hidden but not removed: each of the two flags
    // has to be enough to keep a piece out.
    PieceRecord undone{10, 1290, 660, true, 0, PieceType::Stone, 0, {}, true};
    castle.lines = {plank, erased};
    castle.brickblocks = {block, undone};
    const Outcome<SavedCastle> read = ReadCastleCode(MakeCastleCode(3, castle), 3);
    ASSERT_TRUE(read.ok()) << read.error();
    const ConstructionRecord back = PiecesOf(read.value());
    plank.id.reset();
    plank.undo.clear();
    block.id.reset();
    block.undo.clear();
    EXPECT_EQ(back.lines, std::vector<PieceRecord>{plank});
    EXPECT_EQ(back.brickblocks, std::vector<PieceRecord>{block});
}

TEST(CastleCode, LineBreaksAndSpacesOfAChatAreIgnored) {
    const std::string code = MakeCastleCode(2, PiecesOf(CastleFile(std::string(ZORVATH_TEST_SOURCE_DIR) + "/assets/levels/Scene02.castle")));
    std::string wrapped = "  ";
    // substr stops at the end of the code, so the last chunk may be shorter than 20 characters.
    for (std::size_t i = 0; i < code.size(); i += 20) wrapped += code.substr(i, 20) + "\r\n";
    const Outcome<SavedCastle> read = ReadCastleCode(wrapped + "\t", 2);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(PiecesOf(read.value()).brickblocks, PiecesOf(ReadCastleCode(code, 2).value()).brickblocks);
}

// The forged codes fail one layer deeper each time: the version, the compressed stream, the
// records in it, and at last a coordinate. The unpacked text is the track, a line break, then the
// blocks. Where ParseTrackData would skip "junk" and keep the plank, ReadCastleCode refuses the
// whole castle.
TEST(CastleCode, ACodeTheGameCannotUseIsRefusedWithItsReason) {
    const std::string good =
        MakeCastleCode(5, PiecesOf(CastleFile(std::string(ZORVATH_TEST_SOURCE_DIR) + "/assets/levels/Scene05.castle")));
    std::string flipped = good;
    // The replacement differs from whatever character stood there, and the length stays the same.
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
    const struct {
        const char* what;
        std::string code;
        const char* message;
    } cases[] = {
        {"empty", "", "The castle code is empty."},
        {"only white space", " \n\t ", "The castle code is empty."},
        {"cut in half", good.substr(0, good.size() / 2), "The castle code is incomplete or damaged"},
        {"its last character lost", good.substr(0, good.size() - 1), "The castle code is incomplete or damaged"},
        {"a few characters", "AbC", "The castle code is incomplete or damaged"},
        {"one character changed", flipped, "The castle code is incomplete or damaged"},
        {"made on another level", MakeCastleCode(4, {}), "This castle code is for level 4, not level 5."},
        {"a foreign text", "https://example.org/castle?id=5", "holds characters that no code has"},
        {"a megabyte of text", std::string(1 << 20, 'A'), "far too long to be a castle code"},
        {"from a later version", ForgedCode(2, 5, engine::deflateBytes("\n@")), "another version of the game"},
        {"no zlib stream in it", ForgedCode(1, 5, "not a stream"), "The castle code holds no castle."},
        {"a stream cut short", ForgedCode(1, 5, engine::deflateBytes("1207.5,622.5$:1:90:0:165^:#\n@").substr(0, 12)),
         "The castle code holds no castle."},
        {"a record the game cannot read",
         ForgedCode(1, 5, engine::deflateBytes("1207.5,622.5$:1:90:0:165^:#junk#\n@")),
         "holds a castle the game cannot build: \"track\" holds 2 piece records, of which only 1 can be read"},
        {"a piece far out of the world", ForgedCode(1, 5, engine::deflateBytes("\n@99999,600$:1:0:3^@")),
         "holds a castle the game cannot build: \"blocks\": piece without an id: x 99999"},
    };
    for (const auto& c : cases) {
        const Outcome<SavedCastle> read = ReadCastleCode(c.code, 5);
        ASSERT_FALSE(read.ok()) << c.what;
        // The message is searched for as a part of the error, so a case may give only its telling
        // words.
        EXPECT_NE(read.error().find(c.message), std::string::npos) << c.what << ": " << read.error();
    }
}

}  // namespace
}  // namespace zorvath
