#include <gtest/gtest.h>

#include "common/ProgressStore.h"
#include "tests/support/KilledSave.h"

namespace zorvath {
namespace {

using nlohmann::json;
using testing::KilledSave;
using testing::readFile;
using testing::TempDir;

// The progress a win writes, saved by a game that is killed: the settings box holds the progress before the
// win or after it, whole, and every other box is as it was.
class ProgressCrash : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Box settings = store.openBox(SETTINGS_BOX);
        settings.store("version", 1.0);
        settings.store(levelKey(1), 300.0);
        settings.store(levelmatKey(1), 12.0);
        for (int level = 2; level <= 5; ++level) settings.store(levelKey(level), LEVEL_OPEN);
        ASSERT_TRUE(settings.save());
        startingProgress = settings;
        engine::Box construction = store.openBox("level2");
        construction.store("track", std::string("1500,607.5$1:1:0:0:105^:#"));
        construction.store("material:wood", 9.0);
        ASSERT_TRUE(construction.save());
        before = store.toJson();
        beforeBytes = readFile(dir / "store.sqlite3");
    }

    void Win() { RecordWin(store, 2, 0, 120, 25); }

    TempDir dir;
    engine::BoxStore store = engine::BoxStore::open(dir / "store.sqlite3").store;
    std::optional<engine::Box> startingProgress;
    json before;
    std::string beforeBytes;
};

TEST_F(ProgressCrash, AKillAtAnyStepOfTheWinsSaveLeavesTheProgressBeforeOrAfterIt) {
    KilledSave crash(store, beforeBytes);
    bool killed = true;
    int points = 0;
    std::vector<json> found;
    for (int step = 1; killed; ++step) {
        found.push_back(KilledSave::reopen(crash.atStep(step, [this] { Win(); }, killed)));
        points += killed;
    }
    const json after = found.back();
    EXPECT_EQ(after[SETTINGS_BOX][levelKey(2)], 120.0);
    EXPECT_EQ(after[SETTINGS_BOX][levelmatKey(2)], 25.0);
    EXPECT_EQ(points, 12);  // began, eight rows, saved, committing, committed
    for (std::size_t i = 0; i + 1 < found.size(); ++i) {
        KilledSave::expectOneOf(found[i], {before, after}, "killed at step " + std::to_string(i + 1));
    }
    EXPECT_EQ(found[std::size_t(points) - 1], after);  // killed once committed
    EXPECT_EQ(found[std::size_t(points) - 2], before);  // killed while committing
}

TEST_F(ProgressCrash, AKillAtARandomMomentOfWinsInARowLeavesTheProgressBeforeOrAfterAWin) {
    KilledSave crash(store, beforeBytes);
    bool killed = false;
    const json after = KilledSave::reopen(crash.atStep(0, [this] { Win(); }, killed));
    int changed = 0;
    for (int run = 0; run < 100; ++run) {
        const json found = KilledSave::reopen(crash.atRandom([this] {
            Win();
            startingProgress->save();  // and back, so that the next win writes again
        }));
        KilledSave::expectOneOf(found, {before, after}, "random kill " + std::to_string(run));
        changed += found != before;
    }
    EXPECT_GT(changed, 0);
}

}  // namespace
}  // namespace zorvath
