#pragma once

#include "engine/sprite/Sprite.h"
#include "game/siege/Projectile.h"

// The siege engine's shots: one projectile at a time, released at a fixed frame of the engine's animation,
// followed by the camera until its kind's rule ends the shot; then the camera returns to the camp.
namespace zorvath {

class GameScreen;

// The launch path, relative to the siege engine: made here, nudged at frames 9 and 10, released there.
constexpr double LOAD_DX = -80, LOAD_DY = 20;
constexpr double FRAME9_DX = 25, FRAME9_DY = -45;
constexpr double FRAME10_DX = 85, FRAME10_DY = -65;
// Beyond this x a flying projectile has left the castle behind.
constexpr double WEAPON_X_LIMIT = 1750;
constexpr double CAMERA_RETURN_MS = 1500;

// The first shot, once the camera has reached the camp.
void LaunchAttack(GameScreen& screen);
// A later shot: the siege engine plays on from where it stands.
void FireNextShot(GameScreen& screen);
// The siege engine's frame listener: loads at frame 8, nudges at 9, releases at 10, rests at 12.
void ZorvathAnimListener(GameScreen& screen, const engine::SpriteEvent& event);
// Makes the next armory entry's projectile at the siege engine.
void LoadNextWeapon(GameScreen& screen);
// Once a frame while a projectile flies: the camera follows it, a rock splits at the restrict line.
void MoveScreen(GameScreen& screen);
// Ends the current shot: its projectile goes with a poof, the camera returns unless the run has stopped.
void removeWeapon(GameScreen& screen);
// Back to the camp; the next shot or the end follows when the move is over.
void ReturnCamera(GameScreen& screen);
// Calls `ReturnCamera` after `delayMs`, unless the run stops first.
void ReturnCameraAfter(GameScreen& screen, double delayMs);
// A stop: the shot's checks, camera returns and follow end.
void StopAttack(GameScreen& screen);
// Removes every projectile and starts the sequence over.
void ClearWeapon(GameScreen& screen);

// Takes a projectile out of the world, with a poof where it was.
void RemoveProjectile(GameScreen& screen, const ProjectilePtr& projectile, bool poof);
// Gives a projectile its body, its collision listener and the push.
void ReleaseProjectile(GameScreen& screen, const ProjectilePtr& projectile, double ximp, double yimp);
void StopFollowing(GameScreen& screen);

}  // namespace zorvath
