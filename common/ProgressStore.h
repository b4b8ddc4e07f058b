#pragma once

#include <optional>
#include <string>

#include "engine/store/BoxStore.h"

namespace zorvath {

// The player's progress: the box "settings". Every user opens it afresh; nothing is cached.
constexpr const char* SETTINGS_BOX = "settings";
// A level that is open and not yet won.
constexpr double LEVEL_OPEN = -1000;
// How a missing level key reads: locked. Never written.
constexpr double LEVEL_LOCKED = -2000;
// Region values: open (in peril) and saved (every level won).
constexpr double REGION_OPEN = 1;
constexpr double REGION_SAVED = 2;

std::string levelKey(int level);
std::string levelmatKey(int level);
std::string regionKey(int region);

// One level as the level list shows it.
struct LevelState {
    double value = LEVEL_LOCKED;          // LEVEL_LOCKED, LEVEL_OPEN, or the best score
    std::optional<double> levelmat;       // best share of material left, per cent; missing until won
    bool won() const { return value >= 0; }
    bool open() const { return value == LEVEL_OPEN; }
};

// Sets up the box on the first run (no "version"): every level open, then saved. True when it did.
bool SetUpProgressIfFirstRun(engine::Box& settings);

LevelState ReadLevelState(const engine::Box& settings, int level, bool enableAllLevels);

// Coins for the material saved: 30 per cent or more gives 3, 20 gives 2, 10 gives 1.
constexpr int MAX_COINS = 3;
int CoinsForMaterial(std::optional<double> levelmat);
// The share of the budget, in per cent, that earns `coins`, from 1 to MAX_COINS.
double CoinPercentage(int coins);
// How many more pieces than `leftover` of a budget of `total` would have earned one coin more; 0 when
// there is no coin more to earn.
int PiecesForNextCoin(int leftover, int total);

// What a won level changed.
struct WinUpdate {
    bool newBest = false;     // the score was higher than the stored best
    bool regionSaved = false; // every level of the region now holds a score
    bool saved = false;       // the device took the write; otherwise the store still holds what it had
};

// The region check on the open box: when all five levels of region r hold a score, r is saved and r+1 opens.
// A level without a value counts as not won. True when the region holds all five.
bool UnlockRegion(engine::Box& settings, int region);

// The win update for level N of region r: the bests only rise, the next level opens, the region check runs,
// and the box is saved in one write.
WinUpdate RecordWin(engine::BoxStore& store, int level, int region, double score, double materialLeftPercent);

// True when region r's key says saved.
bool IsRegionSaved(const engine::BoxStore& store, int region);

}  // namespace zorvath
