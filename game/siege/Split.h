#pragma once

#include "game/siege/Projectile.h"

// Rocks and big rocks split in flight at the restrict line; their pieces are watched until all are done.
namespace zorvath {

class GameScreen;

constexpr double SPLIT_CHECK_MS = 500;
constexpr double SPLIT_PIECE_X_LIMIT = 1600;
constexpr double SLOW_SPEED = 12;
constexpr double SPLIT_PIECE_FAST_FALL = 800;

// The current weapon into copies, its kind's way.
void SplitWeapon(GameScreen& screen);
// Every 500 ms once split: each piece that is done goes with a poof; the shot ends with the last.
void CheckSplitWeaponTimer(GameScreen& screen);
// Past x 1600, slow, or falling or rising fast.
bool IsSplitPieceDone(const Projectile& piece);

}  // namespace zorvath
