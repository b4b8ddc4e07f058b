#include "game/view/Pan.h"

#include <algorithm>
#include <cmath>

#include "common/Layout.h"
#include "game/scene/GameScreen.h"
#include "game/touch/Touch.h"

namespace zorvath {

namespace {

void MoveWorld(GameState& state, double dx, double dy) {
    state.world.drawingScreen->x += dx;
    state.world.drawingScreen->y += dy;
}

void MoveBackground(GameState& state, double dx, double dy) {
    state.world.backgroundGroup->x += dx * BACKGROUND_PAN_RATIO;
    state.world.backgroundGroup->y += dy * BACKGROUND_PAN_RATIO;
}

// The backdrop follows at half the distance, on each axis only while it still covers the display there.
void FollowWithBackground(GameState& state, double dx, double dy) {
    const engine::Bounds b = state.world.backgroundGroup->contentBounds();
    const double hx = dx * BACKGROUND_PAN_RATIO;
    const double hy = dy * BACKGROUND_PAN_RATIO;
    if (b.yMin + hy < 0 && b.yMax + hy > CONTENT_HEIGHT) state.world.backgroundGroup->y += hy;
    if (b.xMin + hx < 0 && b.xMax + hx > CONTENT_WIDTH) state.world.backgroundGroup->x += hx;
}

// A slow pan that left the world short of the display's right or bottom edge pulls it back.
void SnapBack(GameState& state) {
    const engine::Bounds b = LevelImageBounds(state);
    double dx = 0;
    double dy = 0;
    if (state.world.drawingScreen->x <= 0 && b.xMax < CONTENT_WIDTH) dx = CONTENT_WIDTH - b.xMax;
    if (state.world.drawingScreen->y <= 0 && b.yMax < CONTENT_HEIGHT) dy = CONTENT_HEIGHT - b.yMax;
    MoveWorld(state, dx, dy);
    MoveBackground(state, dx, dy);
}

void StartGlide(GameScreen& screen) {
    StopGlide(screen);
    screen.state().camera.pan.glide = screen.levelScope().addFrameListener([&screen](double) { MoveScreenPan(screen); });
}

void Flick(GameScreen& screen, const engine::TouchEvent& event) {
    GameState& state = screen.state();
    const double sx = event.x - event.xStart;
    const engine::Bounds b = PanLimitBounds(state);
    const double frames = GLIDE_FRAMES / state.camera.zoomFactor;
    if (sx < 0) {
        state.camera.pan.glideDirection = "right";
        if (std::abs(sx) > FLICK_DISTANCE) {
            state.camera.pan.glideStep = (b.xMax - screen.screenWidth()) / frames;
            StartGlide(screen);
        }
    } else if (sx > 0) {
        state.camera.pan.glideDirection = "left";
        if (std::abs(sx) > FLICK_DISTANCE) {
            state.camera.pan.glideStep = std::abs(b.xMin) / frames;
            StartGlide(screen);
        }
    }
}

void RestartPan(GameScreen& screen, const engine::TouchEvent& event) {
    GameState& state = screen.state();
    state.camera.pan.lastPan = {event.xStart, event.yStart};
    state.world.drawingScreen->setReferencePoint(0, 0);
    state.camera.pan.panStartTime = screen.engine().now();
    StopGlide(screen);
}

}  // namespace

engine::Bounds LevelImageBounds(const GameState& state) { return state.world.terrainGroup->contentBounds(); }

engine::Bounds PanLimitBounds(GameState& state) {
    state.camera.threshold.y = PAN_INSET_Y;
    engine::Bounds b = LevelImageBounds(state);
    b.xMin += state.camera.threshold.x;
    b.xMax -= state.camera.threshold.x;
    b.yMin += state.camera.threshold.y;
    b.yMax -= state.camera.threshold.y;
    return b;
}

void pan(GameScreen& screen, const engine::TouchEvent& event) {
    GameState& state = screen.state();
    PanState& p = state.camera.pan;
    switch (event.phase) {
        case engine::TouchPhase::Began:
            RestartPan(screen, event);
            p.isPanning = true;
            break;
        case engine::TouchPhase::Moved: {
            if (!p.panThresholdPassed) {
                RestartPan(screen, event);
                state.editing.previousTool = state.editing.currentTool;
            }
            double dx = event.x - p.lastPan.x;
            double dy = event.y - p.lastPan.y;
            p.isPanning = true;
            if (std::abs(event.x - event.xStart) > PAN_THRESHOLD || std::abs(event.y - event.yStart) > PAN_THRESHOLD) {
                p.panThresholdPassed = true;
                ClearTraceLine(screen);
            }
            p.lastPan = {event.x, event.y};
            // A step that would uncover an edge is dropped whole, so the finger and the world stay in step.
            const engine::Bounds b = PanLimitBounds(state);
            if (b.xMin + dx > 0 || b.xMax + dx < screen.screenWidth()) dx = 0;
            if (b.yMin + dy > 0 || b.yMax + dy < screen.screenHeight()) dy = 0;
            if (p.panThresholdPassed) {
                MoveWorld(state, dx, dy);
                FollowWithBackground(state, dx, dy);
            }
            break;
        }
        case engine::TouchPhase::Ended:
            if (!p.isPanning) break;
            if ((screen.engine().now() - p.panStartTime) / 1000 > FLICK_TIME) {
                p.isPanning = false;
                SnapBack(state);
            } else {
                Flick(screen, event);
            }
            state.editing.currentTool = state.editing.previousTool;
            break;
        case engine::TouchPhase::Cancelled:
            break;
    }
}

void MoveScreenPan(GameScreen& screen) {
    GameState& state = screen.state();
    PanState& p = state.camera.pan;
    const engine::Bounds b = PanLimitBounds(state);
    double step = p.glideStep;
    bool last = false;
    if (p.glideDirection == "left") {
        if (b.xMin + step >= 0) {
            step = -b.xMin;
            last = true;
        }
    } else {
        if (b.xMax - step <= screen.screenWidth()) {
            step = b.xMax - screen.screenWidth();
            last = true;
        }
        step = -step;
    }
    MoveWorld(state, step, 0);
    MoveBackground(state, step, 0);
    if (last) StopGlide(screen);
}

void StopGlide(GameScreen& screen) {
    PanState& p = screen.state().camera.pan;
    if (!p.glide) return;
    screen.engine().frameListeners().remove(*p.glide);
    p.glide.reset();
}

void PanByKeys(GameScreen& screen, double dx, double dy) {
    GameState& state = screen.state();
    const engine::Bounds b = PanLimitBounds(state);
    dx = std::min(dx, -b.xMin);
    dx = std::max(dx, screen.screenWidth() - b.xMax);
    dy = std::min(dy, -b.yMin);
    dy = std::max(dy, screen.screenHeight() - b.yMax);
    // Where the limits leave no room (at the smallest zoom the inset height is under 640) nothing moves.
    if (b.xMin + dx > 0 || b.xMax + dx < screen.screenWidth()) dx = 0;
    if (b.yMin + dy > 0 || b.yMax + dy < screen.screenHeight()) dy = 0;
    MoveWorld(state, dx, dy);
    FollowWithBackground(state, dx, dy);
}

}  // namespace zorvath
