/*
 * Exercises saved level progress: first-run setup, reading a level's state, coin arithmetic, and
 * what a win writes. Tests that touch the disk seed the settings box through a StoreBench, call
 * the progress functions, then read values back through a second store opened on the same file. A
 * value found there was therefore saved, not just held in memory. The coin tests need no store and
 * run their tables straight through the functions.
 */
#include <gtest/gtest.h>

#include <optional>

#include "common/Levels.h"
#include "common/ProgressStore.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TempDir.h"

namespace zorvath {
namespace {

using engine::Box;
using engine::BoxStore;
using testing::TempDir;

// A missing key gives nullopt, so a test can assert that nothing was written. A value of another
// type makes std::get throw, which fails the test instead of passing for a missing key.
std::optional<double> stored(const BoxStore& store, const std::string& key) {
    const auto value = store.openBox(SETTINGS_BOX).retrieve(key);
    if (!value) return std::nullopt;
    return std::get<double>(*value);
}

struct StoreBench {
    BoxStore reopened() const { return BoxStore::open(dir / "store.sqlite3").store; }

    // A store set up earlier holding only these level values.
    void seed(std::initializer_list<std::pair<int, double>> levels) {
        // "version" is written even for an empty list, so a seeded store counts as already set up.
        // Levels left out of the list have no key at all, which is different from holding
        // LEVEL_LOCKED.
        Box settings = store.openBox(SETTINGS_BOX);
        settings.store("version", 1.0);
        for (const auto& [level, value] : levels) settings.store(levelKey(level), value);
        settings.save();
    }

    // Must stay above store: members are initialised in this order, and store opens a file inside
    // dir. Destruction runs in reverse, so the store goes before its directory does.
    TempDir dir;
    BoxStore store = BoxStore::open(dir / "store.sqlite3").store;
};

TEST(ProgressStore, FirstRunOpensEveryLevelAndSavesOnlyThat) {
    StoreBench b;
    Box settings = b.store.openBox(SETTINGS_BOX);
    EXPECT_TRUE(SetUpProgressIfFirstRun(settings));

    const BoxStore fromDisk = b.reopened();
    const Box saved = fromDisk.openBox(SETTINGS_BOX);
    EXPECT_EQ(saved.entries().size(), 1u + MAX_LEVELS);  // version and the level keys, nothing else
    EXPECT_EQ(stored(fromDisk, "version"), 1);
    for (int n = 1; n <= MAX_LEVELS; ++n) EXPECT_EQ(stored(fromDisk, levelKey(n)), LEVEL_OPEN) << n;

    // Once set up, never again, even when level keys are missing.
    StoreBench later;
    // Leaves a box with "version" and no level keys. Its size staying at 1 below shows that
    // "version" alone decides whether setup runs.
    later.seed({});
    Box versionOnly = later.store.openBox(SETTINGS_BOX);
    EXPECT_FALSE(SetUpProgressIfFirstRun(versionOnly));
    EXPECT_EQ(versionOnly.entries().size(), 1u);
}

TEST(ProgressStore, ReadingALevelsState) {
    StoreBench b;
    b.seed({{1, 250}, {2, LEVEL_OPEN}});
    Box settings = b.store.openBox(SETTINGS_BOX);
    settings.store(levelmatKey(1), 19.9);
    settings.store("level4", std::string("junk"));  // not a number: reads as missing

    // enableAll only lifts a level that would read as locked: level 6 has no key and goes from
    // LEVEL_LOCKED to LEVEL_OPEN, while level 1 keeps its 250 either way. The material value is
    // looked up separately and stays nullopt when its key is missing.
    struct Case {
        int level;
        bool enableAll;
        double value;
        std::optional<double> levelmat;
    } cases[] = {
        {1, false, 250, 19.9},
        {2, false, LEVEL_OPEN, std::nullopt},
        {4, false, LEVEL_LOCKED, std::nullopt},
        {6, false, LEVEL_LOCKED, std::nullopt},
        {6, true, LEVEL_OPEN, std::nullopt},
        {1, true, 250, 19.9},
    };
    for (const auto& c : cases) {
        const LevelState s = ReadLevelState(settings, c.level, c.enableAll);
        EXPECT_EQ(s.value, c.value) << c.level << " " << c.enableAll;
        EXPECT_EQ(s.levelmat, c.levelmat) << c.level;
    }
}

// Each threshold belongs to the higher coin count: 9.99 earns nothing, 10 earns one coin, and from
// 30 up the count stays at three. Missing material counts as zero; the -1 only labels it in a
// failure message.
TEST(ProgressStore, CoinThresholds) {
    struct Case {
        std::optional<double> levelmat;
        int coins;
    } cases[] = {{std::nullopt, 0}, {0, 0}, {9.99, 0}, {10, 1}, {19.9, 1}, {20, 2},
                 {29.99, 2},        {30, 3}, {100, 3}};
    for (const auto& c : cases) EXPECT_EQ(CoinsForMaterial(c.levelmat), c.coins) << c.levelmat.value_or(-1);
}

// The answer is the next threshold rounded up to whole pieces, less what was left over. With 4 of
// 31 kept (12.9 %) one coin is earned; 20 % is 6.2 pieces, so 7 are needed and 3 were lacking. At
// 30 % or more there is no next coin and the answer is 0, as it is for a total of 0.
TEST(ProgressStore, PiecesThatWouldHaveEarnedTheNextCoin) {
    struct Case {
        int leftover, total, pieces;
    } cases[] = {
        {0, 10, 1},  {1, 10, 1},  {2, 10, 1},  {3, 10, 0},   // 10 % a coin: one piece each
        {0, 7, 1},   {1, 7, 1},   {2, 7, 1},   {3, 7, 0},    // 14.3 %, 28.6 %, 42.9 %
        {0, 31, 4},  {4, 31, 3},  {9, 31, 1},  {10, 31, 0},  // 3.1 pieces to 10 %, 6.2 to 20 %, 9.3 to 30 %
        {40, 40, 0}, {0, 0, 0},                              // everything kept; nothing to keep
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PiecesForNextCoin(c.leftover, c.total), c.pieces) << c.leftover << " of " << c.total;
    }
}

TEST(ProgressStore, WinUpdateKeepsEachBestAndOpensTheNextLevel) {
    StoreBench b;
    b.seed({{1, LEVEL_OPEN}, {2, LEVEL_OPEN}});  // level 3 locked

    WinUpdate first = RecordWin(b.store, 2, 0, 120, 25);
    // The arguments after the store are level, region, score and material left. Level 3 has no key
    // yet, so the win has to create it as open; level 1 is still unwon, so the region is not
    // saved.
    EXPECT_TRUE(first.newBest);
    EXPECT_FALSE(first.regionSaved);
    BoxStore disk = b.reopened();
    EXPECT_EQ(stored(disk, "level2"), 120);
    EXPECT_EQ(stored(disk, "levelmat2"), 25);
    EXPECT_EQ(stored(disk, "level3"), LEVEL_OPEN);
    EXPECT_EQ(stored(disk, "region0"), std::nullopt);

    // A lower score with more material left: the two bests come from different runs.
    WinUpdate second = RecordWin(b.store, 2, 0, 90, 35);
    // newBest follows the score alone: 90 does not beat 120, although the material best rises from
    // 25 to 35 in the same call.
    EXPECT_FALSE(second.newBest);
    disk = b.reopened();
    EXPECT_EQ(stored(disk, "level2"), 120);
    EXPECT_EQ(stored(disk, "levelmat2"), 35);

    // A won next level is left alone.
    RecordWin(b.store, 3, 0, 300, 5);
    // Here the score beats its best (200 over 120) and the material does not (1 against 35), the
    // reverse of the second win.
    RecordWin(b.store, 2, 0, 200, 1);
    disk = b.reopened();
    EXPECT_EQ(stored(disk, "level2"), 200);
    EXPECT_EQ(stored(disk, "levelmat2"), 35);
    EXPECT_EQ(stored(disk, "level3"), 300);
}

TEST(ProgressStore, RegionIsSavedWhenTheLastOfItsLevelsIsWon) {
    StoreBench b;
    // Level 2 holds a score of 0, which has to count as won. Level 5 has no key, so region 0 is
    // one win short.
    b.seed({{1, 10}, {2, 0}, {3, 40}, {4, 55}});
    EXPECT_FALSE(IsRegionSaved(b.store, 0));

    const WinUpdate update = RecordWin(b.store, 5, 0, 70, 50);
    EXPECT_TRUE(update.regionSaved);
    const BoxStore disk = b.reopened();
    EXPECT_EQ(stored(disk, "region0"), REGION_SAVED);
    EXPECT_EQ(stored(disk, "region1"), REGION_OPEN);
    EXPECT_EQ(stored(disk, "level6"), LEVEL_OPEN);
    EXPECT_TRUE(IsRegionSaved(disk, 0));
    EXPECT_FALSE(IsRegionSaved(disk, 1));

    // Winning again keeps region 0 saved and does not lower region 1.
    Box settings = b.store.openBox(SETTINGS_BOX);
    settings.store("region1", REGION_SAVED);
    settings.save();
    // This score is below the 40 already stored for level 3, and the region's levels are all won
    // before the call.
    RecordWin(b.store, 3, 0, 1, 1);
    EXPECT_EQ(stored(b.reopened(), "region0"), REGION_SAVED);
    EXPECT_EQ(stored(b.reopened(), "region1"), REGION_SAVED);
}

TEST(ProgressStore, RegionCheckCountsOpenAndMissingLevelsAsNotWon) {
    struct Case {
        const char* name;
        // The win supplies level 5, which leaves level 4 as the one gap in each case. Neither
        // region key may appear on disk, not even with a locked or open value.
        std::initializer_list<std::pair<int, double>> levels;
        int winLevel;
    } cases[] = {
        {"one level still open", {{1, 10}, {2, 20}, {3, 30}, {4, LEVEL_OPEN}}, 5},
        {"level 4 missing", {{1, 10}, {2, 20}, {3, 30}}, 5},
    };
    for (const auto& c : cases) {
        StoreBench b;
        b.seed(c.levels);
        EXPECT_FALSE(RecordWin(b.store, c.winLevel, 0, 50, 50).regionSaved) << c.name;
        EXPECT_EQ(stored(b.reopened(), "region0"), std::nullopt) << c.name;
        EXPECT_EQ(stored(b.reopened(), "region1"), std::nullopt) << c.name;
    }
}

TEST(ProgressStore, AWinThatCannotBeWrittenSaysSoAndTheStoreKeepsWhatItHad) {
    testing::FullDisk disk;
    StoreBench b;
    b.seed({{1, 50}, {2, LEVEL_OPEN}});
    // Set only after seeding, because the seed itself has to reach the disk.
    disk.full = true;

    const WinUpdate update = RecordWin(b.store, 1, 0, 80, 40);
    // The two results are independent: newBest compares 80 with the stored 50, while saved reports
    // whether the write succeeded. A caller can't take a new best as proof that it was kept.
    EXPECT_FALSE(update.saved);
    EXPECT_TRUE(update.newBest);
    disk.full = false;
    const BoxStore reopened = b.reopened();
    EXPECT_EQ(stored(reopened, "level1"), 50);
    // This key did not exist before the win, so finding it would mean that part of a failed save
    // had stayed behind.
    EXPECT_EQ(stored(reopened, "levelmat1"), std::nullopt);
    EXPECT_EQ(stored(reopened, "level2"), LEVEL_OPEN);
    EXPECT_EQ(stored(reopened, "version"), 1);

    StoreBench healthy;
    EXPECT_TRUE(RecordWin(healthy.store, 1, 0, 80, 40).saved);
}

}  // namespace
}  // namespace zorvath
