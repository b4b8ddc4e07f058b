#pragma once

#include "game/scene/GameState.h"
#include "ui/Button.h"

// Castles carried as codes through the clipboard: "copy castle" puts the code of the castle that stands on
// it, "paste castle" builds the castle of the code there in place of this one, when the code and the
// editor's rules accept it. Undo brings back the castle a paste replaced.
namespace zorvath {

class GameScreen;

// The buttons, on release.
bool CopyCastleMode(GameScreen& screen, ui::ButtonEvent& event);
bool PasteCastleMode(GameScreen& screen, ui::ButtonEvent& event);
// Ctrl+C and Ctrl+V press them while the build toolbar's buttons could be pressed.
void AddCastleCodeShortcuts(GameScreen& screen);

void CopyCastle(GameScreen& screen);
// A code the game cannot use, or a castle the editor would refuse, changes nothing: an alert says why.
void PasteCastle(GameScreen& screen);
// With no edit left to take back: the castle the newest paste replaced, as it was. False when none did.
bool UndoPaste(GameState& state);

}  // namespace zorvath
