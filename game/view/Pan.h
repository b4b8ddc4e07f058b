#pragma once

#include "engine/scene/Geometry.h"
#include "engine/scene/TouchEvent.h"

// Panning the world with a finger on empty space, the glide after a flick, and the arrow keys.
namespace zorvath {

struct CameraState;
struct GameContext;
struct WorldLayers;

constexpr double PAN_THRESHOLD = 8;  // travel beyond which a touch is a pan
constexpr double FLICK_TIME = 0.2;   // s
constexpr double FLICK_DISTANCE = 50;
constexpr double GLIDE_FRAMES = 15;  // at scale 1; the glide takes 15 / zoomFactor frames
constexpr double BACKGROUND_PAN_RATIO = 0.5;
constexpr double PAN_INSET_Y = 6;

// The terrain picture's box on screen: where the world really is.
engine::Bounds LevelImageBounds(const WorldLayers& world);
// The box the pan limits hold over the screen: the level image with its top and bottom pulled in by
// `PAN_INSET_Y` and its sides by the x of `threshold`.
engine::Bounds PanLimitBounds(CameraState& camera, const WorldLayers& world);

// One event of a touch that the dispatcher did not give to a piece. True when the finger has gone past
// `PAN_THRESHOLD` with it: the touch pans, and places nothing.
bool pan(const GameContext& context, CameraState& camera, WorldLayers& world, const engine::TouchEvent& event);
// One frame of the glide.
void MoveScreenPan(const GameContext& context, CameraState& camera, WorldLayers& world);
void StopGlide(const GameContext& context, CameraState& camera);

// A step of the arrow keys: shortened to the pan limits rather than dropped, so the edge can be reached.
void PanByKeys(const GameContext& context, CameraState& camera, WorldLayers& world, double dx, double dy);

}  // namespace zorvath
