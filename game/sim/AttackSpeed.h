#pragma once

#include "ui/Button.h"

// The pace of the attack: the speed button beside the stop button cycles 1x, 2x and 4x, the key F does the
// same, Space pauses and goes on; L or the slow-motion button beside them, held, plays it at 1/4x. Faster means more of the same 1/60 s game frames per shown frame, so the
// attack ends the same way at every speed; a pause runs none, and the whole screen stands still.
namespace zorvath {

class GameScreen;

// The speed button: the next speed, after 4x 1x again.
bool SpeedMode(GameScreen& screen, ui::ButtonEvent& event);
// The slow-motion button: from its press until its touch is over, however that ends.
bool SlowMotionMode(GameScreen& screen, ui::ButtonEvent& event);
// F, Space and L, heard only while the attack is on; then the window losing the focus or being minimised
// pauses as Space does, and only the player goes on.
void AddAttackSpeedKeys(GameScreen& screen);

void CycleAttackSpeed(GameScreen& screen);
void TogglePause(GameScreen& screen);
// Pauses an attack that is on, and lets go of slow motion; the player goes on with Space.
void PauseAttack(GameScreen& screen);

// The attack has begun: the speed button slides in beside the stop button.
void ShowAttackControls(GameScreen& screen);
// The attack is over or stopped: 1x and running again, and the button slides away.
void EndAttackControls(GameScreen& screen);
// 1x, running and not slowed again at once, the notice gone; the buttons stay where they are.
void ResetAttackSpeed(GameScreen& screen);

}  // namespace zorvath
