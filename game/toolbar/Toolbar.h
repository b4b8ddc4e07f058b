#pragma once

#include "engine/scene/TouchEvent.h"
#include "game/scene/GameState.h"
#include "ui/Button.h"

// The build toolbar: the bottom bar with the material, erase and zoom buttons and the two size pop-ups, undo,
// reset, paste castle and copy castle top right, return and start top left, and the stop and speed buttons waiting out of sight above
// them.
namespace zorvath {

class GameScreen;

// Built once per level, when the opening move ends, from the level's material flags.
void LoadBuildModeButtons(GameScreen& screen);

// Brings every pressed picture and both size pop-ups in line with `currentTool`.
void UpdateBuildIconStatus(GameState& state);

// The build controls stay in reach while they slide away after the start: from then on they do nothing,
// since the castle they would edit has become bodies.
bool BuildControlsAct(const GameState& state);
// Whether a key may press a build button: the button is on screen only in build mode, and out of reach while a
// finger holds the world, since a keyboard must not cut into a drag, a turn or a pinch either.
bool KeysReachBuildButton(const GameState& state, const ui::ButtonPtr& button);

// Tool buttons act when the touch begins and always consume it. Choosing the current tool again
// deselects it.
bool MaterialMode(GameScreen& screen, Tool tool, const engine::TouchEvent& event);
bool EraseMode(GameScreen& screen, const engine::TouchEvent& event);

// A size button of a pop-up: the length of the planks and columns placed from now on, one value for both.
bool SizeMode(GameScreen& screen, SizePopup& popup, double length, const engine::TouchEvent& event);

// Reset: after the player confirms, the construction is gone and the budget is full again.
bool ClearDrawn(GameScreen& screen, ui::ButtonEvent& event);
// What leaving the level saves: the construction as it stands, without a piece still marked invalid. The return
// button and quitting the game on the game screen both go through here.
void SaveLeavingLevel(GameScreen& screen);
// Return: saves and leaves for the level list, once.
bool ReturnMode(GameScreen& screen, ui::ButtonEvent& event);
// Escape on the desktop presses the return button, when its release would act and no finger holds the
// world. Escape belongs to the open level both ways, so the level list never sees the key that left.
void AddReturnShortcut(GameScreen& screen);

}  // namespace zorvath
