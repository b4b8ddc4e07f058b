#include "game/sim/Attack.h"

namespace zorvath {

// The siege engine does not fire yet: nothing is in flight, so there is nothing to end or clear.
void LaunchAttack(GameScreen&) {}
void StopAttack(GameScreen&) {}
void removeWeapon(GameScreen&) {}
void ClearWeapon(GameScreen&) {}

}  // namespace zorvath
