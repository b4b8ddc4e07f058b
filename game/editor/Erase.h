#pragma once

#include "game/editor/WorldTouch.h"

// The erase tool.
namespace zorvath {

class GameScreen;

// Erases the block under the touch, or else the plank or column under it.
void ErasePiece(GameScreen& screen, const WorldTouch& event);
// Erases the selected piece, as the erase tool would; one left overlapping goes as if never placed.
void EraseSelectedPiece(GameScreen& screen);
// Erases the plank or column under the touch's start point; true when there was one.
bool DeleteLine(GameScreen& screen, const WorldTouch& event);

}  // namespace zorvath
