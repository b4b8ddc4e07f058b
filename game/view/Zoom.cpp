/*
 * Changes the scale of the world and its backdrop, by a fixed step or by a free factor about a
 * screen point. A step works out both scales, starts a zero-time transition for each group and
 * leaves the edges to the completions; camera.pan.zoomReady is down from the step until the
 * world's completion raises it. The zoom about a point places the groups directly and holds their
 * edges as it does so. It writes its results back to zoomFactor and the backdrop's zoom, so that a
 * later step goes on from there.
 */
#include "game/view/Zoom.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/Layout.h"
#include "common/Sounds.h"
#include "game/view/Camera.h"
#include "game/view/CameraState.h"
#include "game/view/Pan.h"
#include "game/world/GameContext.h"
#include "game/world/WorldLayers.h"

namespace zorvath {

namespace {

// Steps of 0.1 drift; a value this close to a limit is on it.
constexpr double kZoomTolerance = 1e-9;

// The shift that brings an uncovered edge back to the display's edge; small ones are not worth a jump.
double EdgeCorrection(double low, double high, double extent) {
    // With both edges uncovered the far one wins, being assigned last. A low edge at 12 gives -12;
    // one at 3 gives 0, as it is inside the dead zone of 5.
    double d = 0;
    if (low > 0) d = -low;
    if (high < extent) d = extent - high;
    return std::abs(d) < ZOOM_SNAP_DEAD_ZONE ? 0 : d;
}

// The toolbar's widget holds the world's touches off from the press until that touch is over.
bool HandleZoomButton(const GameContext& context, CameraState& camera, WorldLayers& world,
                      const ui::ButtonEvent& event, bool zoomIn) {
    if (event.phase == ui::ButtonPhase::Release) StepZoom(context, camera, world, zoomIn);
    return true;
}

void ScaleNow(const GameContext& context, const engine::DisplayPtr& group, double scale,
              std::function<void()> onComplete) {
    // The edge repair travels as the completion because it measures boxes that depend on the new
    // scale.
    engine::TransitionSpec motion;
    motion.time = 0;
    motion.xScale = motion.yScale = scale;
    motion.onComplete = std::move(onComplete);
    context.levelScope.transitionTo(group, std::move(motion));
}

// Completions of a button step: each group is pulled back over any edge it uncovered.
void TransitionNotify(CameraState& camera, WorldLayers& world) {
    // Read once, before either axis moves, so that both corrections come from the same box.
    const engine::Bounds b = PanLimitBounds(camera, world);
    world.drawingScreen->x += EdgeCorrection(b.xMin, b.xMax, CONTENT_WIDTH);
    world.drawingScreen->y += EdgeCorrection(b.yMin, b.yMax, CONTENT_HEIGHT);
    camera.pan.zoomReady = true;
}

// Measures the backdrop's own box, without the pan insets, and leaves zoomReady alone: the world's
// completion decides when the next step may start.
void TransitionNotifyBkgnd(WorldLayers& world) {
    const engine::Bounds b = world.backgroundGroup->contentBounds();
    world.backgroundGroup->x += EdgeCorrection(b.xMin, b.xMax, CONTENT_WIDTH);
    world.backgroundGroup->y += EdgeCorrection(b.yMin, b.yMax, CONTENT_HEIGHT);
}

}  // namespace

bool ZoomInMode(const GameContext& context, CameraState& camera, WorldLayers& world, ui::ButtonEvent& event) {
    return HandleZoomButton(context, camera, world, event, true);
}

bool ZoomOutMode(const GameContext& context, CameraState& camera, WorldLayers& world, ui::ButtonEvent& event) {
    return HandleZoomButton(context, camera, world, event, false);
}

void StepZoom(const GameContext& context, CameraState& camera, WorldLayers& world, bool zoomIn) {
    if (!camera.pan.zoomReady) return;
    PlayClick(context.engine.audio(), context.globals);
    double& zoom = camera.zoomFactor;
    double& backgroundZoom = world.backgroundGroup->zoom;
    // A sum of 0.1 steps can end just short of 1.7. Without the tolerance one more step would then
    // enlarge the backdrop by 0.05 while the world stood still.
    if (zoomIn && zoom < maxZoom - kZoomTolerance) {
        zoom += WORLD_ZOOM_STEP;
        backgroundZoom += BACKGROUND_ZOOM_STEP;
        zoom = std::min(zoom, maxZoom);
    } else if (!zoomIn && zoom > ZOOM_OUT_STOP + kZoomTolerance) {
        zoom -= WORLD_ZOOM_STEP;
        backgroundZoom -= BACKGROUND_ZOOM_STEP;
        // From 0.75 a step out gives 0.65, which is raised to 0.667.
        zoom = std::max(zoom, minZoom);
    }
    // Lowered before the transitions start, since the world's completion raises it; lowering it
    // afterwards could undo that and block further steps.
    camera.pan.zoomReady = false;
    world.drawingScreen->setReferencePoint(0, 0);
    world.backgroundGroup->setReferencePoint(0, 0);
    ScaleNow(context, world.backgroundGroup, backgroundZoom, [&world] { TransitionNotifyBkgnd(world); });
    ScaleNow(context, world.drawingScreen, zoom, [&camera, &world] { TransitionNotify(camera, world); });
}

// With x0 400, s 1.1 and the centre at 300, x becomes 300 - 440 = -140; with the centre at 500 it
// would be 60 and is held at 0. Both edges can be held only while the scaled content is at least
// as large as the display.
void PlaceScaled(engine::DisplayObject& group, const PinchFrame& frame, double s, engine::Point centre,
                 double width, double height) {
    group.xScale = frame.xScaleStart * s;
    group.yScale = frame.yScaleStart * s;
    group.x = centre.x - frame.x0 * s;
    if (group.x > 0) {
        group.x = 0;
    } else if (group.x + width * group.xScale < CONTENT_WIDTH) {
        group.x = CONTENT_WIDTH - width * group.xScale;
    }
    group.y = centre.y - frame.y0 * s;
    if (group.y > 0) {
        group.y = 0;
    } else if (group.y + height * group.yScale < CONTENT_HEIGHT) {
        group.y = CONTENT_HEIGHT - height * group.yScale;
    }
}

void ZoomAbout(CameraState& camera, WorldLayers& world, double x, double y, double factor) {
    const double scale = std::clamp(world.drawingScreen->xScale * factor, minZoom, maxZoom);
    // The ratio really applied, not the factor asked for: 1.5 times 1.2 is cut to 1.7, so s is
    // about 1.133. Using 1.2 would place the groups for a scale the world never gets.
    const double s = scale / world.drawingScreen->xScale;
    // Called after the reference points are set and before the group is changed, so the offsets
    // are measured from its origin at the old scale.
    auto frameOf = [x, y](const engine::DisplayObject& group) {
        return PinchFrame{std::nullopt, group.xScale, group.yScale, x - group.x, y - group.y};
    };
    world.drawingScreen->setReferencePoint(0, 0);
    world.backgroundGroup->setReferencePoint(0, 0);
    PlaceScaled(*world.drawingScreen, frameOf(*world.drawingScreen), s, {x, y}, WORLD_WIDTH, WORLD_HEIGHT);
    // Exactly on a limit, not a rounding error short of it.
    world.drawingScreen->setScale(scale);
    camera.zoomFactor = scale;
    const double backgroundScale = world.backgroundGroup->xScale * s;
    // A backdrop that would reach or pass a limit keeps both its scale and its place, while the
    // world still zooms.
    if (backgroundScale > minZoom && backgroundScale < maxZoom) {
        PlaceScaled(*world.backgroundGroup, frameOf(*world.backgroundGroup), s, {x, y}, WORLD_WIDTH, WORLD_HEIGHT);
        world.backgroundGroup->zoom = world.backgroundGroup->xScale;
    }
}

}  // namespace zorvath
