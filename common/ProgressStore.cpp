/*
 * Keeps progress as numbers in a keyed box and derives coins and region state from them. The level
 * values are ordered, locked below open below any score from zero up, so storing only what is
 * higher can open a level without undoing a win. Changes are made on an open box, and the region
 * check leaves saving to its caller.
 */
#include "common/ProgressStore.h"

#include "common/Levels.h"

namespace zorvath {

namespace {

constexpr const char* kVersionKey = "version";
constexpr double kVersion = 1;

std::optional<double> number(const engine::Box& box, const std::string& key) {
    const auto value = box.retrieve(key);
    if (!value) return std::nullopt;
    if (const double* n = std::get_if<double>(&*value)) return *n;
    return std::nullopt;
}

}  // namespace

std::string levelKey(int level) { return "level" + std::to_string(level); }
std::string levelmatKey(int level) { return "levelmat" + std::to_string(level); }
std::string regionKey(int region) { return "region" + std::to_string(region); }

bool SetUpProgressIfFirstRun(engine::Box& settings) {
    if (settings.retrieve(kVersionKey)) return false;
    settings.store(kVersionKey, kVersion);
    for (int level = 1; level <= MAX_LEVELS; ++level) settings.store(levelKey(level), LEVEL_OPEN);
    settings.save();
    return true;
}

LevelState ReadLevelState(const engine::Box& settings, int level, bool enableAllLevels) {
    LevelState state;
    // The flag only stands in for a missing number; a stored one wins.
    state.value = number(settings, levelKey(level)).value_or(enableAllLevels ? LEVEL_OPEN : LEVEL_LOCKED);
    state.levelmat = number(settings, levelmatKey(level));
    return state;
}

int CoinsForMaterial(std::optional<double> levelmat) {
    if (!levelmat) return 0;
    // Tried from the top, so the first threshold met is the highest: 25 per cent misses 30, meets
    // 20 and gives 2.
    for (int coins = MAX_COINS; coins > 0; --coins) {
        if (*levelmat >= CoinPercentage(coins)) return coins;
    }
    return 0;
}

double CoinPercentage(int coins) { return 10.0 * coins; }

int PiecesForNextCoin(int leftover, int total) {
    // A total of zero or less counts as every coin earned, so nothing is divided by it. With 3 of
    // 20 left, 15 per cent gives one coin; one more piece makes 20 per cent, so the result is 1.
    const int coins = total > 0 ? CoinsForMaterial(100.0 * leftover / total) : MAX_COINS;
    if (coins >= MAX_COINS) return 0;
    int pieces = 1;
    // The whole budget kept earns every coin, so this ends.
    while (CoinsForMaterial(100.0 * (leftover + pieces) / total) <= coins) ++pieces;
    return pieces;
}

bool UnlockRegion(engine::Box& settings, int region) {
    for (int n = LEVELS_PER_REGION * region + 1; n <= LEVELS_PER_REGION * (region + 1); ++n) {
        const auto value = number(settings, levelKey(n));
        // A score of zero is a win; the open mark is negative and ends the check before anything
        // is written.
        if (!value || *value < 0) return false;
    }
    settings.storeIfHigher(regionKey(region), REGION_SAVED);
    settings.storeIfHigher(regionKey(region + 1), REGION_OPEN);
    return true;
}

WinUpdate RecordWin(engine::BoxStore& store, int level, int region, double score, double materialLeftPercent) {
    engine::Box settings = store.openBox(SETTINGS_BOX);
    WinUpdate update;
    update.newBest = settings.storeIfHigher(levelKey(level), score);
    settings.storeIfHigher(levelmatKey(level), materialLeftPercent);
    settings.storeIfHigher(levelKey(level + 1), LEVEL_OPEN);
    // Must follow the storing of the score, or the win that completes a region would not count.
    update.regionSaved = UnlockRegion(settings, region);
    update.saved = settings.save();
    return update;
}

bool IsRegionSaved(const engine::BoxStore& store, int region) {
    return number(store.openBox(SETTINGS_BOX), regionKey(region)).value_or(0) == REGION_SAVED;
}

}  // namespace zorvath
