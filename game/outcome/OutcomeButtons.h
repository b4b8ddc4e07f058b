#pragma once

#include <string>

#include "ui/Button.h"

// The buttons of the level-complete and promotion screens. Each acts on release and consumes the touch.
namespace zorvath {

class GameScreen;

// Try again: back to build mode with the construction and its history as they were at the start.
bool RetryMode(GameScreen& screen, ui::ButtonEvent& event);
// All levels: leaves for the level list; nothing is written, the level record was written at the start.
bool ReturnModeSim(GameScreen& screen, ui::ButtonEvent& event);
// Next: the following level, unless it lies in a region not yet open; after the last level, the promotion.
bool ToNextLevel(GameScreen& screen, ui::ButtonEvent& event);
// Visit: the game's page on the social network.
bool ToFaceBook(GameScreen& screen, ui::ButtonEvent& event);
// Share: hands the snapshot of the won level to the sharing module.
bool ShareScoreOnFB(GameScreen& screen, ui::ButtonEvent& event);
// The promotion screen's close button: leaves for the level list as the all-levels button does.
bool LoadLevelsScreen(GameScreen& screen, ui::ButtonEvent& event);

// The current region's "region" key says saved.
bool IsCurrentRegionSaved(GameScreen& screen);

// Where the next button leads from level N of region r.
struct NextLevelStep {
    enum class Kind { Promotion, RegionLocked, Level } kind = Kind::Level;
    int level = 0;
    int region = 0;
};
NextLevelStep NextLevelFrom(int level, int region, int maxLevels, bool regionSaved);
// The refusal to enter region r+1 before region r is saved.
std::string RegionLockedMessage(int region);

// Stops the score labels and removes them, the barbarians' reaction and the level-complete screen.
void RemoveOutcomeScreens(GameScreen& screen);

}  // namespace zorvath
