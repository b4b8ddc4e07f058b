#pragma once

#include "engine/physics/PhysicsBody.h"
#include "game/damage/DamageScene.h"
#include "game/pieces/Piece.h"
#include "game/world/ScreenGroups.h"

// The collision listeners of the siege: pieces crack and break, fragments vanish, figures are hurt and die,
// maces stick. Nothing is removed or welded inside the physics step: those changes wait for its end.
namespace zorvath {

// Blocks, by their type's rule; a mace also raises the level and sticks.
void OnBlockPostCollision(const DamageScene& scene, Piece& block, const engine::PostCollisionEvent& event);
// Planks and columns.
void OnWoodCollision(const DamageScene& scene, Piece& line, const engine::PostCollisionEvent& event);
// Released fragments.
void OnPiecePostCollision(const DamageScene& scene, ReleasedFragment& fragment, const engine::PostCollisionEvent& event);
void OnCharacterPostCollision(const DamageScene& scene, Figure& figure, const engine::PostCollisionEvent& event);
// The boundary sensors: a figure that leaves the world through one dies.
void OnSensorCollision(const DamageScene& scene, const engine::CollisionEvent& event);

// The piece goes after the step; its broken state shows at once and its fragments start to listen.
void BreakPiece(const DamageScene& scene, Piece& piece);
// Welds the two bodies at the first one's centre after the step; nothing if either is gone by then, or if
// they are welded already.
void JoinSticky(const DamageScene& scene, const engine::BodyPtr& first, const engine::BodyPtr& second);

}  // namespace zorvath
