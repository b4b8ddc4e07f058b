#pragma once

#include "engine/physics/PhysicsBody.h"
#include "game/siege/Projectile.h"

// What a projectile does when it first meets something, and the check that ends a cow's or chicken's shot.
namespace zorvath {

class GameScreen;

constexpr double SPEED_CHECK_MS = 500;
constexpr double FAST_FALL = 500;
constexpr double SLOW_END_DELAY_MS = 500;
constexpr double MACE_HOLD_MS = 1000;
constexpr double BOMB_FUSE_MS = 2000;

// Every projectile's collision listener; only contacts that begin count.
void OnWeaponCollision(GameScreen& screen, Projectile& weapon, const engine::CollisionEvent& event);
// Every 500 ms from a cow's or chicken's first hit: slow or falling fast ends the shot 500 ms later.
void CheckWeaponSpeed(GameScreen& screen);

}  // namespace zorvath
