#pragma once

#include "engine/scene/DisplayObject.h"
#include "game/view/PinchFrame.h"
#include "ui/Button.h"

// Zooming the world: the two zoom buttons in fixed steps, and a zoom about a point for the pinch, the
// mouse wheel and the trackpad.
namespace zorvath {

struct CameraState;
struct GameContext;
struct WorldLayers;

constexpr double minZoom = 0.667;
constexpr double maxZoom = 1.7;
constexpr double ZOOM_OUT_STOP = 0.7;  // the zoom-out button steps only from above this
constexpr double WORLD_ZOOM_STEP = 0.1;
constexpr double BACKGROUND_ZOOM_STEP = 0.05;
constexpr double ZOOM_SNAP_DEAD_ZONE = 5;  // a smaller edge correction after a button zoom is left alone

// The zoom buttons' handlers: the release zooms one step. Always consume.
bool ZoomInMode(const GameContext& context, CameraState& camera, WorldLayers& world, ui::ButtonEvent& event);
bool ZoomOutMode(const GameContext& context, CameraState& camera, WorldLayers& world, ui::ButtonEvent& event);
// One button step; the "+" and "-" keys call it too. Refused until the previous step has settled.
void StepZoom(const GameContext& context, CameraState& camera, WorldLayers& world, bool zoomIn);

// Scales the group to its start scales times `s`, keeping the point that lay at `frame.x0, y0` from its
// origin under `centre`, then holds its top-left at or beyond the screen's and its `width` by `height`
// content over the display's right and bottom edges.
void PlaceScaled(engine::DisplayObject& group, const PinchFrame& frame, double s, engine::Point centre,
                 double width, double height);

// The mouse wheel and a trackpad pinch: `factor` times the world's scale about the point, held between
// the limits.
void ZoomAbout(CameraState& camera, WorldLayers& world, double x, double y, double factor);

}  // namespace zorvath
