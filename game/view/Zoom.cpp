#include "game/view/Zoom.h"

#include <algorithm>
#include <cmath>

#include "common/Layout.h"
#include "common/Sounds.h"
#include "game/scene/GameScreen.h"
#include "game/view/Camera.h"
#include "game/view/Pan.h"

namespace zorvath {

namespace {

// Steps of 0.1 drift; a value this close to a limit is on it.
constexpr double kZoomTolerance = 1e-9;

// The shift that brings an uncovered edge back to the display's edge; small ones are not worth a jump.
double EdgeCorrection(double low, double high, double extent) {
    double d = 0;
    if (low > 0) d = -low;
    if (high < extent) d = extent - high;
    return std::abs(d) < ZOOM_SNAP_DEAD_ZONE ? 0 : d;
}

// The toolbar's widget holds the world's touches off from the press until that touch is over.
bool HandleZoomButton(GameScreen& screen, const ui::ButtonEvent& event, bool zoomIn) {
    if (event.phase == ui::ButtonPhase::Release) StepZoom(screen, zoomIn);
    return true;
}

void ScaleNow(GameScreen& screen, const engine::DisplayPtr& group, double scale, void (*onComplete)(GameScreen&)) {
    engine::TransitionSpec motion;
    motion.time = 0;
    motion.xScale = motion.yScale = scale;
    motion.onComplete = [&screen, onComplete] { onComplete(screen); };
    screen.levelScope().transitionTo(group, std::move(motion));
}

}  // namespace

bool ZoomInMode(GameScreen& screen, ui::ButtonEvent& event) { return HandleZoomButton(screen, event, true); }
bool ZoomOutMode(GameScreen& screen, ui::ButtonEvent& event) { return HandleZoomButton(screen, event, false); }

void StepZoom(GameScreen& screen, bool zoomIn) {
    GameState& state = screen.state();
    if (!state.camera.pan.zoomReady) return;
    PlayClick(screen.engine().audio(), screen.globals());
    double& zoom = state.camera.zoomFactor;
    double& backgroundZoom = state.world.backgroundGroup->zoom;
    if (zoomIn && zoom < maxZoom - kZoomTolerance) {
        zoom += WORLD_ZOOM_STEP;
        backgroundZoom += BACKGROUND_ZOOM_STEP;
        zoom = std::min(zoom, maxZoom);
    } else if (!zoomIn && zoom > ZOOM_OUT_STOP + kZoomTolerance) {
        zoom -= WORLD_ZOOM_STEP;
        backgroundZoom -= BACKGROUND_ZOOM_STEP;
        zoom = std::max(zoom, minZoom);
    }
    state.camera.pan.zoomReady = false;
    state.world.drawingScreen->setReferencePoint(0, 0);
    state.world.backgroundGroup->setReferencePoint(0, 0);
    ScaleNow(screen, state.world.backgroundGroup, backgroundZoom, TransitionNotifyBkgnd);
    ScaleNow(screen, state.world.drawingScreen, zoom, TransitionNotify);
}

void TransitionNotify(GameScreen& screen) {
    GameState& state = screen.state();
    const engine::Bounds b = PanLimitBounds(state);
    state.world.drawingScreen->x += EdgeCorrection(b.xMin, b.xMax, CONTENT_WIDTH);
    state.world.drawingScreen->y += EdgeCorrection(b.yMin, b.yMax, CONTENT_HEIGHT);
    state.camera.pan.zoomReady = true;
}

void TransitionNotifyBkgnd(GameScreen& screen) {
    GameState& state = screen.state();
    const engine::Bounds b = state.world.backgroundGroup->contentBounds();
    state.world.backgroundGroup->x += EdgeCorrection(b.xMin, b.xMax, CONTENT_WIDTH);
    state.world.backgroundGroup->y += EdgeCorrection(b.yMin, b.yMax, CONTENT_HEIGHT);
}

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

void ZoomAbout(GameScreen& screen, double x, double y, double factor) {
    GameState& state = screen.state();
    const double scale = std::clamp(state.world.drawingScreen->xScale * factor, minZoom, maxZoom);
    const double s = scale / state.world.drawingScreen->xScale;
    auto frameOf = [x, y](const engine::DisplayObject& group) {
        return PinchFrame{std::nullopt, group.xScale, group.yScale, x - group.x, y - group.y};
    };
    state.world.drawingScreen->setReferencePoint(0, 0);
    state.world.backgroundGroup->setReferencePoint(0, 0);
    PlaceScaled(*state.world.drawingScreen, frameOf(*state.world.drawingScreen), s, {x, y}, WORLD_WIDTH, WORLD_HEIGHT);
    // Exactly on a limit, not a rounding error short of it.
    state.world.drawingScreen->setScale(scale);
    state.camera.zoomFactor = scale;
    const double backgroundScale = state.world.backgroundGroup->xScale * s;
    if (backgroundScale > minZoom && backgroundScale < maxZoom) {
        PlaceScaled(*state.world.backgroundGroup, frameOf(*state.world.backgroundGroup), s, {x, y}, WORLD_WIDTH, WORLD_HEIGHT);
        state.world.backgroundGroup->zoom = state.world.backgroundGroup->xScale;
    }
}

}  // namespace zorvath
