#include <gtest/gtest.h>

#include "game/records/SavedConstruction.h"
#include "game/sim/SimMode.h"
#include "game/toolbar/Budget.h"
#include "tests/game/UndoScene.h"
#include "tests/support/KilledSave.h"

namespace zorvath {
namespace {

using nlohmann::json;
using testing::KilledSave;
using testing::readFile;

// A construction saved, then changed and saved again by a game that is killed: whenever the kill comes, the
// level's record is the old construction with its counters or the new one with its counters, and every other
// box is as it was.
class SaveCrash : public testing::UndoScene {
protected:
    void SetUp() override {
        UndoScene::SetUp();
        engine::Box settings = store().openBox("settings");
        settings.store("version", 1.0);
        settings.store("level1", -1000.0);
        ASSERT_TRUE(settings.save());
        Place(WOOD_MODE, {1500, 600});
        Place(STONE_MODE, {1440, 510});
        SaveForUndo(store(), ConstructionOf(s()));
        SaveLevelData(store(), ConstructionOf(s()));
        before = store().toJson();
        beforeBytes = readFile(data / "zorvath.sqlite3");
        // The new construction, not saved yet.
        Place(WOOD_MODE, {1500, 645});
        Place(MUD_MODE, {1530, 510});
        ASSERT_EQ(s().world.lines.size(), 2u);
        ASSERT_EQ(s().world.brickblocks.size(), 2u);
    }

    engine::BoxStore& store() { return game.engine().store(); }

    // Hides or shows the last block, its material following, so that saves in a row alternate two constructions.
    void ToggleLastBlock() {
        const PiecePtr& block = s().world.brickblocks.back();
        block->isVisible = !block->isVisible;
        UpdateMaterialCount(s(), block->lineType, block->isVisible);
    }

    json before;
    std::string beforeBytes;
};

TEST_F(SaveCrash, AKillAtAnyStepOfTheSaveLeavesTheOldOrTheNewConstruction) {
    KilledSave crash(store(), beforeBytes);
    const auto save = [this] { SaveLevelData(store(), ConstructionOf(s())); };
    bool killed = true;
    int points = 0;
    std::vector<json> found;
    for (int step = 1; killed; ++step) {
        found.push_back(KilledSave::reopen(crash.atStep(step, save, killed)));
        points += killed;
    }
    const json after = found.back();

    ASSERT_NE(after["level1"], before["level1"]);
    EXPECT_EQ(after["level1"]["material:wood"], 8.0);
    EXPECT_EQ(after["level1"]["material:brick"], 3.0);
    EXPECT_NE(after["level1"]["blocks"].get<std::string>().find(":2^@"), std::string::npos);  // the mud brick
    EXPECT_EQ(points, 19);  // began, deleted, 13 rows, two box saves, committing, committed
    int old = 0;
    for (std::size_t i = 0; i + 1 < found.size(); ++i) {
        KilledSave::expectOneOf(found[i], {before, after}, "killed at step " + std::to_string(i + 1));
        old += found[i] == before;
    }
    // Only the commit's end makes the new construction.
    EXPECT_EQ(old, points - 1);
}

// The start button writes both records of the level in one transaction: a kill at any step leaves both
// records old or both new, whole, and the rest of the store as it was. Never the stop's record new and the
// level's old, which a start split into two saves leaves.
TEST_F(SaveCrash, AKillAtAnyStepOfTheStartsSaveLeavesBothRecordsOldOrBothNew) {
    KilledSave crash(store(), beforeBytes);
    const auto start = [this] {
        ui::ButtonEvent release;
        release.phase = ui::ButtonPhase::Release;
        SimMode(screen, release);
    };
    bool killed = true;
    int points = 0;
    std::vector<json> found;
    for (int step = 1; killed; ++step) {
        found.push_back(KilledSave::reopen(crash.atStep(step, start, killed)));
        points += killed;
    }
    const json after = found.back();
    ASSERT_NE(after["level1"], before["level1"]);
    ASSERT_NE(after["temp_level1"], before["temp_level1"]);
    int old = 0;
    for (std::size_t i = 0; i + 1 < found.size(); ++i) {
        SCOPED_TRACE("killed at step " + std::to_string(i + 1));
        // The whole store, not box by box: a mix of old and new boxes is what must not happen.
        EXPECT_TRUE(found[i] == before || found[i] == after) << found[i].dump();
        old += found[i] == before;
    }
    // Began; the temporary record deleted, three rows, saved; the level record deleted, three rows, saved, ten
    // rows, saved; committing, committed. Only the commit's end makes the new records.
    EXPECT_EQ(points, 24);
    EXPECT_EQ(old, points - 1);
    RecordProperty("killPoints", points);
}

TEST_F(SaveCrash, AKillAtARandomMomentOfSavesInARowLeavesOneOfTheSavedConstructions) {
    KilledSave crash(store(), beforeBytes);
    bool killed = false;
    const json first = KilledSave::reopen(crash.atStep(0, [this] { SaveLevelData(store(), ConstructionOf(s())); }, killed));
    ToggleLastBlock();
    const json second = KilledSave::reopen(crash.atStep(0, [this] { SaveLevelData(store(), ConstructionOf(s())); }, killed));
    ToggleLastBlock();
    ASSERT_NE(first["level1"], second["level1"]);

    int changed = 0;
    for (int run = 0; run < 100; ++run) {
        const json found = KilledSave::reopen(crash.atRandom([this] {
            ToggleLastBlock();
            SaveLevelData(store(), ConstructionOf(s()));
        }));
        KilledSave::expectOneOf(found, {before, first, second}, "random kill " + std::to_string(run));
        changed += found != before;
    }
    // The kills did land during the saves, not only before the first.
    EXPECT_GT(changed, 0);
}

}  // namespace
}  // namespace zorvath
