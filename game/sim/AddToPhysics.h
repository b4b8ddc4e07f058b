#pragma once

#include <vector>

#include "game/pieces/Piece.h"
#include "level/ShapeTable.h"

// Turning the level into bodies, and taking them away again.
namespace zorvath {

class GameScreen;
struct GameState;
struct SimState;

// Collision categories and masks of what the simulation builds itself; the shape tables carry the rest.
constexpr unsigned PLANK_CATEGORY = 1;
constexpr unsigned GROUND_CATEGORY = 16;
constexpr unsigned MEETS_ALL = 31;
constexpr unsigned MEETS_ALL_BUT_GROUND = 15;

// One of the shape tables at the game's scale, read once per screen.
const ShapeTable& SimShapeTable(SimState& sim, ShapeTableId id);

// The ground, the characters, the construction with its broken states, and the sensors, in that order.
void AddToPhysics(GameScreen& screen);
void AddGround(GameScreen& screen);
void AddCharacters(GameScreen& screen);
// The pieces that take part in a run, in the order their bodies enter the world: bottom to top, left to right,
// then by kind, turn and length. The solver meets bodies and contacts in the order they were made, so an order
// taken from the castle itself, never from the order it was built in, gives the same castle the same attack.
std::vector<PiecePtr> CanonicalCastleOrder(const GameState& state);
// The construction's bodies with their broken states, in that order; the order is kept in `castle`.
void AddContructionToPhysics(GameScreen& screen);
void CreateSensors(GameScreen& screen);
void AddSensor(GameScreen& screen);
void RemoveSensors(GameScreen& screen);
void ClearWood(GameScreen& screen);
void ClearStones(GameScreen& screen);

}  // namespace zorvath
