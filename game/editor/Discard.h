#pragma once

#include "game/scene/GameState.h"

// Taking pieces out of the construction: they stay in their lists, hidden, and their material goes back.
namespace zorvath {

class GameScreen;

// Hides the piece and gives one of its kind back to the budget; the editor's poof marks where it went.
void PutAway(GameScreen& screen, Piece& piece, bool poof);

// A selected piece left overlapping lives only while it is selected: this discards it, and with it its
// placement record when it has no history of its own, then drops the handle. Anything else stays selected.
void RemoveOverlapped(GameScreen& screen);

// No tool chosen, nothing selected.
void unselectTool(GameScreen& screen);

}  // namespace zorvath
