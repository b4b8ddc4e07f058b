#pragma once

#include "engine/scene/Geometry.h"
#include "engine/scene/TouchEvent.h"

// Panning the world with a finger on empty space, the glide after a flick, and the arrow keys.
namespace zorvath {

class GameScreen;
struct GameState;

constexpr double PAN_THRESHOLD = 8;  // travel beyond which a touch is a pan
constexpr double FLICK_TIME = 0.2;   // s
constexpr double FLICK_DISTANCE = 50;
constexpr double GLIDE_FRAMES = 15;  // at scale 1; the glide takes 15 / zoomFactor frames
constexpr double BACKGROUND_PAN_RATIO = 0.5;
constexpr double PAN_INSET_Y = 6;

// The terrain picture's box on screen: where the world really is.
engine::Bounds LevelImageBounds(const GameState& state);
// The box the pan limits hold over the screen: the level image with its top and bottom pulled in by
// `PAN_INSET_Y` and its sides by the x of `threshold`.
engine::Bounds PanLimitBounds(GameState& state);

// One event of a touch that the dispatcher did not give to a piece.
void pan(GameScreen& screen, const engine::TouchEvent& event);
// One frame of the glide.
void MoveScreenPan(GameScreen& screen);
void StopGlide(GameScreen& screen);

// A step of the arrow keys: shortened to the pan limits rather than dropped, so the edge can be reached.
void PanByKeys(GameScreen& screen, double dx, double dy);

}  // namespace zorvath
