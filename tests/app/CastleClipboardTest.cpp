/*
 * Runs the game on scripted keys and taps to check that a castle travels through the clipboard as
 * a text code. What is expected comes from castle files on disk, parsed into a ConstructionRecord;
 * what happened comes from the engine's JSON dump. The two Standing overloads reduce both sides to
 * the same list so that they can be compared. The fixture stores one castle and opens its level,
 * then each test copies, pastes or undoes and reads the dump again.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/records/CastleCode.h"
#include "game/records/CastleFile.h"
#include "game/records/RecordReader.h"
#include "tests/app/AppRun.h"

namespace zorvath::testing {
namespace {

const std::string kSource = ZORVATH_TEST_SOURCE_DIR;

// A failed read is recorded without stopping, since a fatal assertion cannot be used in a function
// that returns a value; the caller then gets an empty castle.
SavedCastle CastleFile(const std::string& path) {
    Outcome<SavedCastle> read = ReadCastleFile(path);
    if (!read.ok()) ADD_FAILURE() << read.error();
    return read.ok() ? read.value() : SavedCastle{};
}

// Needs both entries present and held as strings.
ConstructionRecord PiecesOf(const SavedCastle& castle) {
    ConstructionRecord record;
    record.lines = ParseTrackData(std::get<std::string>(castle.at("track")));
    record.brickblocks = ParseBlocksDataUndo(std::get<std::string>(castle.at("blocks")));
    return record;
}

// What stands, without the ids a paste gives anew: kind, place and angle, planks first.
nlohmann::json Standing(const nlohmann::json& game) {
    nlohmann::json pieces = nlohmann::json::array();
    for (const char* list : {"lines", "brickblocks"}) {
        for (const nlohmann::json& p : game[list]) {
            if (p["isVisible"] && !p["removed"]) pieces.push_back({p["lineType"], p["x"], p["y"], p["rotation"]});
        }
    }
    return pieces;
}

// Takes the lists and fields in the same order as the overload above, because JSON arrays compare
// element by element.
nlohmann::json Standing(const ConstructionRecord& castle) {
    nlohmann::json pieces = nlohmann::json::array();
    for (const auto* list : {&castle.lines, &castle.brickblocks}) {
        for (const PieceRecord& p : *list) pieces.push_back({p.lineType, p.x, p.y, p.rotation});
    }
    return pieces;
}

// Level 5 of the game, opened on its full-budget castle, on the desktop, its toolbar up.
class CastleClipboard : public ::testing::Test {
protected:
    void SetUp() override {
        run.seedAllOpen();
        // Stored before the game starts, so that the level opens on this castle. A failure here
        // skips the test body.
        ASSERT_TRUE(StoreCastle(run.t.engine().store(), 5, full));
        run.start();
        // Buttons count from zero, so index 4 is level 5.
        run.t.run(tapAt(kLevelButton[4]) + "wait " + std::to_string(kToolbarShownMs) + "\n");
        ASSERT_TRUE(run.app->gameScreen().state().scene.isScreenReady);
    }

    nlohmann::json dump() { return run.t.engine().dump(); }
    nlohmann::json game() { return dump()["game"]; }
    // Needs at least one alert shown so far.
    nlohmann::json lastAlert() { return dump()["alerts"].back(); }
    // The castle and everything of the editor that a paste could change.
    nlohmann::json Editor() {
        const nlohmann::json g = game();
        return {g["lines"], g["brickblocks"], g["levelData"], g["UndoStack"], g["nextPieceId"], dump()["savedRecords"]};
    }
    static std::string CodeOf(ConstructionRecord castle) { return MakeCastleCode(5, castle); }

    AppRun run;
    // Members are built before SetUp runs, which already stores this one.
    SavedCastle full = CastleFile(kSource + "/bench/level5_full_budget.castle");
    SavedCastle lean = CastleFile(kSource + "/assets/levels/Scene05.castle");
};

TEST_F(CastleClipboard, ACopyPastedOverAnotherCastleBuildsItAndUndoBringsTheOtherBack) {
    const nlohmann::json built = game();
    ASSERT_EQ(Standing(built), Standing(PiecesOf(full)));
    run.t.run("key ctrl+c\n");
    EXPECT_EQ(dump()["clipboard"], CodeOf(PiecesOf(full)));
    EXPECT_EQ(lastAlert()["title"], "Castle copied");
    // Enter closes the "Castle copied" alert first, so that the paste reaches the game.
    run.t.run("key enter\nclipboard " + CodeOf(PiecesOf(lean)) + "\nkey ctrl+v\n");
    const nlohmann::json pasted = game();
    EXPECT_EQ(Standing(pasted), Standing(PiecesOf(lean)));
    // The counters the lean castle's own file leaves.
    EXPECT_EQ(pasted["levelData"]["nStoneBlocks"], std::get<double>(lean.at("material:stone")));
    EXPECT_EQ(pasted["levelData"]["nWood"], std::get<double>(lean.at("material:wood")));
    // Undo: the castle before, as it was.
    run.t.run("key ctrl+z\n");
    EXPECT_EQ(Standing(game()), Standing(built));
    EXPECT_EQ(game()["levelData"], built["levelData"]);
    // Compares whole pieces, ids included, which Standing leaves out.
    EXPECT_EQ(game()["lines"], built["lines"]);
    EXPECT_EQ(game()["brickblocks"], built["brickblocks"]);
    // The one alert is the copy's: neither the paste nor the undo raised another.
    EXPECT_EQ(dump()["alerts"].size(), 1u) << dump()["alerts"];
    // The copied code, pasted back by the button: the full castle again, once more.
    run.t.run("clipboard " + CodeOf(PiecesOf(full)) + "\n");
    // The middle of the button is taken from its live bounds, so the tap follows the toolbar's
    // layout.
    const engine::Bounds paste = run.app->gameScreen().state().toolbar.buttons.pasteButton->contentBounds();
    run.t.run("tap " + std::to_string((paste.xMin + paste.xMax) / 2) + " " +
              std::to_string((paste.yMin + paste.yMax) / 2) + "\n");
    EXPECT_EQ(Standing(game()), Standing(built));
}

TEST_F(CastleClipboard, ABadCodeIsRefusedWithItsReasonAndChangesNothing) {
    ConstructionRecord overBudget = PiecesOf(full);
    PieceRecord stone = overBudget.brickblocks.front();
    // Moved away from the stone it copies, as an exact double would overlap it.
    stone.x = 1650;
    stone.y = 600;
    overBudget.brickblocks.push_back(stone);
    ConstructionRecord overlapping = PiecesOf(lean);
    // Built on the lean castle, because the full one has spent its 8 stones and a double there
    // would break two rules at once.
    overlapping.brickblocks.push_back(overlapping.brickblocks.front());
    const std::string good = CodeOf(PiecesOf(lean));
    const struct {
        const char* what;
        std::string code;
        const char* message;
    } cases[] = {
        {"empty", "", "The castle code is empty."},
        {"truncated", good.substr(0, good.size() - 5), "The castle code is incomplete or damaged"},
        {"wrong level", MakeCastleCode(3, PiecesOf(lean)), "This castle code is for level 3, not level 5."},
        {"over budget", CodeOf(overBudget), "9 stone built of a budget of 8"},
        {"overlapping pieces", CodeOf(overlapping), "overlaps a piece, a figure or the restrict line"},
        {"random bytes", std::string("\x01\xfe\x80zq\x7f\x00\xc3", 8), "holds characters that no code has"},
        {"a megabyte of text", std::string(1 << 20, 'Q'), "far too long to be a castle code"},
    };
    const nlohmann::json before = Editor();
    for (const auto& c : cases) {
        // Set directly, not by a script line, as the random bytes include a zero byte; their
        // explicit length of 8 keeps what follows it.
        run.t.engine().clipboard().setText(c.code);
        run.t.run("key ctrl+v\n");
        const nlohmann::json alert = lastAlert();
        EXPECT_EQ(alert["title"], "Castle not pasted") << c.what;
        EXPECT_NE(alert["message"].get<std::string>().find(c.message), std::string::npos)
            << c.what << ": " << alert["message"];
        // Each case is held against the one snapshot taken before the loop, so a change that slips
        // in also fails the later cases.
        EXPECT_EQ(Editor(), before) << c.what;
        // Closes the alert before the next case pastes.
        run.t.run("key enter\n");
        // Nothing to take back either.
        EXPECT_EQ(run.app->gameScreen().state().editing.replacedCastles.size(), 0u) << c.what;
    }
}

}  // namespace
}  // namespace zorvath::testing
