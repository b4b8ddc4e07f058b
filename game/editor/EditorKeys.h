#pragma once

// The editor from the keyboard (and the gamepad, whose buttons come as these keys): 1 to 7 choose the
// toolbar's materials from the left, X the erase tool; Q and E turn the selected piece a step either way,
// Delete and Backspace erase it; Enter is a finger at the pointer, which rests at the middle of the screen
// until the gamepad moves it; S starts the attack, and stops it. A right click drops the tool and the
// selection.
namespace zorvath {

class GameScreen;

// Listens for the screen's whole life, through its scope.
void AddEditorKeys(GameScreen& screen);

}  // namespace zorvath
