#pragma once

// Where the simulation hands over to the siege: the shots themselves come with the barbarian camp's
// siege engine. Until then a run drops the castle under gravity and waits for the stop button.
namespace zorvath {

class GameScreen;

// The first shot, once the camera has reached the camp.
void LaunchAttack(GameScreen& screen);
// A stop: the shot's pending checks, camera returns and follow end.
void StopAttack(GameScreen& screen);
// Ends the shot in flight.
void removeWeapon(GameScreen& screen);
// Removes every projectile and starts the sequence over.
void ClearWeapon(GameScreen& screen);

}  // namespace zorvath
