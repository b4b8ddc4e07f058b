#pragma once

// Desktop additions to touch input: the mouse wheel and a trackpad pinch zoom about the pointer (with Ctrl
// the wheel turns the selected piece), the arrow keys pan, "+" and "-" act as the zoom buttons. They pass
// the same gates as touches on the world.
namespace zorvath {

class GameScreen;

constexpr double KEY_PAN_STEP = 40;

// Listens for the screen's whole life, through its scope.
void AddDesktopControls(GameScreen& screen);

}  // namespace zorvath
