#pragma once

#include "game/scene/GameState.h"
#include "ui/Button.h"

// Taking edits back, newest first: a placement, a move, a turn, an erasure or a paste of a castle.
namespace zorvath {

class GameScreen;

// The undo button, on release: one undo step.
bool UndoMode(GameScreen& screen, ui::ButtonEvent& event);
// One undo step: the handle goes (an invalid selected piece stays, no longer selected), the click plays, and
// the newest edit on the stack is taken back, or with none left the castle the newest paste replaced.
void UndoStep(GameScreen& screen);
// Takes back the newest recorded edit of one piece: its earlier pose, or with none left its placement.
void UndoBlock(GameState& state, Piece& piece);

// Ctrl+Z presses undo while the undo button could be pressed.
void AddUndoShortcut(GameScreen& screen);

}  // namespace zorvath
