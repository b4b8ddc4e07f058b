/*
 * Moves the world and its backdrop by finger, by glide and by key steps, testing moves against the
 * limits from PanLimitBounds. pan() takes the phases of one touch in order: it follows the finger
 * once the threshold is passed, then snaps back after a slow pan or may start a glide after a
 * quick one. The glide is a frame listener that calls MoveScreenPan until a limit is met or
 * StopGlide removes it. PanState holds what must last between events, and a set glide id means a
 * glide is running.
 */
#include "game/view/Pan.h"

#include <algorithm>
#include <cmath>

#include "common/Layout.h"
#include "game/view/CameraState.h"
#include "game/world/GameContext.h"
#include "game/world/WorldLayers.h"

namespace zorvath {

namespace {

void MoveWorld(WorldLayers& world, double dx, double dy) {
    world.drawingScreen->x += dx;
    world.drawingScreen->y += dy;
}

void MoveBackground(WorldLayers& world, double dx, double dy) {
    world.backgroundGroup->x += dx * BACKGROUND_PAN_RATIO;
    world.backgroundGroup->y += dy * BACKGROUND_PAN_RATIO;
}

// The backdrop follows at half the distance, on each axis only while it still covers the display there.
void FollowWithBackground(WorldLayers& world, double dx, double dy) {
    const engine::Bounds b = world.backgroundGroup->contentBounds();
    const double hx = dx * BACKGROUND_PAN_RATIO;
    const double hy = dy * BACKGROUND_PAN_RATIO;
    if (b.yMin + hy < 0 && b.yMax + hy > CONTENT_HEIGHT) world.backgroundGroup->y += hy;
    if (b.xMin + hx < 0 && b.xMax + hx > CONTENT_WIDTH) world.backgroundGroup->x += hx;
}

// A slow pan that left the world short of the display's right or bottom edge pulls it back.
void SnapBack(WorldLayers& world) {
    const engine::Bounds b = LevelImageBounds(world);
    double dx = 0;
    double dy = 0;
    // A right edge 30 short of the display gives dx = 30; an axis with no gap stays at 0.
    if (world.drawingScreen->x <= 0 && b.xMax < CONTENT_WIDTH) dx = CONTENT_WIDTH - b.xMax;
    if (world.drawingScreen->y <= 0 && b.yMax < CONTENT_HEIGHT) dy = CONTENT_HEIGHT - b.yMax;
    MoveWorld(world, dx, dy);
    MoveBackground(world, dx, dy);
}

void StartGlide(const GameContext& context, CameraState& camera, WorldLayers& world) {
    // Without this an older listener would stay registered while its id was overwritten, and could
    // no longer be removed.
    StopGlide(context, camera);
    // The listener captures references, so the context, camera and world must outlive it.
    camera.pan.glide = context.levelScope.addFrameListener(
        [&context, &camera, &world](double) { MoveScreenPan(context, camera, world); });
}

// Only sideways travel counts. The step is the room left to the limit divided by the frame count,
// so 600 of room over 30 frames gives 20 a frame; a larger zoom means fewer frames and longer
// steps.
void Flick(const GameContext& context, CameraState& camera, WorldLayers& world, const engine::TouchEvent& event) {
    const double sx = event.x - event.xStart;
    const engine::Bounds b = PanLimitBounds(camera, world);
    const double frames = GLIDE_FRAMES / camera.zoomFactor;
    if (sx < 0) {
        // The direction names the edge being approached: a flick to the left heads for the right
        // edge while the world itself moves left.
        camera.pan.glideDirection = "right";
        if (std::abs(sx) > FLICK_DISTANCE) {
            camera.pan.glideStep = (b.xMax - context.screenWidth) / frames;
            StartGlide(context, camera, world);
        }
    } else if (sx > 0) {
        camera.pan.glideDirection = "left";
        if (std::abs(sx) > FLICK_DISTANCE) {
            camera.pan.glideStep = std::abs(b.xMin) / frames;
            StartGlide(context, camera, world);
        }
    }
}

void RestartPan(const GameContext& context, CameraState& camera, WorldLayers& world, const engine::TouchEvent& event) {
    camera.pan.lastPan = {event.xStart, event.yStart};
    world.drawingScreen->setReferencePoint(0, 0);
    camera.pan.panStartTime = context.engine.now();
    StopGlide(context, camera);
}

}  // namespace

engine::Bounds LevelImageBounds(const WorldLayers& world) { return world.terrainGroup->contentBounds(); }

// The limits are the level image's bounds drawn in by the threshold on each side. This also writes
// threshold.y, so the camera cannot be const; threshold.x is used as it stands.
engine::Bounds PanLimitBounds(CameraState& camera, const WorldLayers& world) {
    camera.threshold.y = PAN_INSET_Y;
    engine::Bounds b = LevelImageBounds(world);
    b.xMin += camera.threshold.x;
    b.xMax -= camera.threshold.x;
    b.yMin += camera.threshold.y;
    b.yMax -= camera.threshold.y;
    return b;
}

// Returns true only for a move that is now beyond PAN_THRESHOLD from the touch's start.
// panThresholdPassed, in contrast, stays set if the finger comes back, and the caller has to clear
// it.
bool pan(const GameContext& context, CameraState& camera, WorldLayers& world, const engine::TouchEvent& event) {
    PanState& p = camera.pan;
    bool beyondThreshold = false;
    switch (event.phase) {
        case engine::TouchPhase::Began:
            RestartPan(context, camera, world, event);
            p.isPanning = true;
            break;
        case engine::TouchPhase::Moved: {
            // Repeated until the threshold is passed, so lastPan is still the touch's start at
            // that moment: if 130 is the first point past it from a start at 100, dx is 30, and a
            // move to 135 then gives 5. The flick clock also runs from that move.
            if (!p.panThresholdPassed) RestartPan(context, camera, world, event);
            double dx = event.x - p.lastPan.x;
            double dy = event.y - p.lastPan.y;
            p.isPanning = true;
            if (std::abs(event.x - event.xStart) > PAN_THRESHOLD || std::abs(event.y - event.yStart) > PAN_THRESHOLD) {
                p.panThresholdPassed = true;
                beyondThreshold = true;
            }
            p.lastPan = {event.x, event.y};
            // A step that would uncover an edge is dropped whole, so the finger and the world stay in step.
            const engine::Bounds b = PanLimitBounds(camera, world);
            // The axes are judged apart, so a drag held at a side limit can still move up or down.
            if (b.xMin + dx > 0 || b.xMax + dx < context.screenWidth) dx = 0;
            if (b.yMin + dy > 0 || b.yMax + dy < context.screenHeight) dy = 0;
            if (p.panThresholdPassed) {
                MoveWorld(world, dx, dy);
                FollowWithBackground(world, dx, dy);
            }
            break;
        }
        case engine::TouchPhase::Ended:
            // A touch can end here without having panned, for instance when another tool handled
            // its start and it never moved.
            if (!p.isPanning) break;
            // The clock counts milliseconds and FLICK_TIME is in seconds.
            if ((context.engine.now() - p.panStartTime) / 1000 > FLICK_TIME) {
                p.isPanning = false;
                SnapBack(world);
            } else {
                Flick(context, camera, world, event);
            }
            break;
        case engine::TouchPhase::Cancelled:
            break;
    }
    return beyondThreshold;
}

void MoveScreenPan(const GameContext& context, CameraState& camera, WorldLayers& world) {
    PanState& p = camera.pan;
    const engine::Bounds b = PanLimitBounds(camera, world);
    double step = p.glideStep;
    bool last = false;
    if (p.glideDirection == "left") {
        // The last step is cut to land on the limit: with xMin at -12 and a step of 20, the world
        // moves 12 and the glide ends.
        if (b.xMin + step >= 0) {
            step = -b.xMin;
            last = true;
        }
    } else {
        if (b.xMax - step <= context.screenWidth) {
            step = b.xMax - context.screenWidth;
            last = true;
        }
        // The step is a positive length up to here; approaching the right edge means moving the
        // world left.
        step = -step;
    }
    MoveWorld(world, step, 0);
    MoveBackground(world, step, 0);
    // Comes last because it removes the listener that this call is running from.
    if (last) StopGlide(context, camera);
}

// Does nothing when no glide is running, so callers need not check first.
void StopGlide(const GameContext& context, CameraState& camera) {
    PanState& p = camera.pan;
    if (!p.glide) return;
    context.engine.frameListeners().remove(*p.glide);
    p.glide.reset();
}

void PanByKeys(const GameContext& context, CameraState& camera, WorldLayers& world, double dx, double dy) {
    const engine::Bounds b = PanLimitBounds(camera, world);
    // Steps are shortened to fit, where pan() would drop them: with xMin at -25, a request for 40
    // moves 25.
    dx = std::min(dx, -b.xMin);
    dx = std::max(dx, context.screenWidth - b.xMax);
    dy = std::min(dy, -b.yMin);
    dy = std::max(dy, context.screenHeight - b.yMax);
    // Where the limits leave no room (at the smallest zoom the inset height is under 640) nothing moves.
    if (b.xMin + dx > 0 || b.xMax + dx < context.screenWidth) dx = 0;
    if (b.yMin + dy > 0 || b.yMax + dy < context.screenHeight) dy = 0;
    MoveWorld(world, dx, dy);
    FollowWithBackground(world, dx, dy);
}

}  // namespace zorvath
