/*
 * Turns touch events on the world into a pinch, a piece edit or a pan. HandleTouch first brings
 * the finger records in TouchState up to date through FingerDown, PinchMove and FingerUp, then
 * hands the event to DispatchTool unless multiTouchActive is set. DispatchTool settles the tool
 * when a touch starts, and Route passes the event to that tool's editor function or to PanWorld.
 * previousTool carries the earlier tool across the touch, so that it can be put back at the end.
 */
#include "game/touch/Touch.h"

#include <cmath>

#include "common/Tools.h"
#include "game/pieces/PieceKinds.h"
#include "game/editor/Discard.h"
#include "game/editor/Drag.h"
#include "game/editor/Erase.h"
#include "game/editor/Placement.h"
#include "game/editor/SelectionHandle.h"
#include "game/editor/TapPlacement.h"
#include "game/editor/Turn.h"
#include "game/scene/GameScreen.h"
#include "game/editor/WorldTouch.h"
#include "game/view/Camera.h"
#include "game/view/Pan.h"
#include "game/view/ScreenToWorld.h"
#include "game/view/Zoom.h"

namespace zorvath {

namespace {

using engine::TouchPhase;

bool IsFinished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
// PickAtStart switches to these two for the length of a touch, which is why they are not saved to
// previousTool.
bool IsPieceOperation(Tool tool) { return tool == MOVE_MODE || tool == ROTATION_MODE; }

// The map is ordered by id, so with three fingers down this finds the lowest id that is not the
// event's. The pointer leads into the map and lasts until that entry is erased; null means there
// is no other finger.
const engine::TouchEvent* OtherTouch(const TouchMap& touches, const engine::TouchEvent& event) {
    for (const auto& [id, touch] : touches) {
        if (id != event.id) return &touch;
    }
    return nullptr;
}

double FingerDistance(const TouchMap& touches, const engine::TouchEvent& event) {
    const engine::Point d = calculateDelta(touches, event);
    return std::hypot(d.x, d.y);
}

// A known id only has its stored event replaced, so numPreviousTouches stays equal to the map's
// size.
void Register(TouchState& touch, const engine::TouchEvent& event) {
    if (touch.previousTouches.emplace(event.id, event).second) {
        ++touch.numPreviousTouches;
    } else {
        touch.previousTouches[event.id] = event;
    }
}

// Keeps the start scales and the centre's offset from the group, so that each pinch step is worked
// out from the start and not from the step before.
void RememberPinchStart(PinchFrame& frame, const engine::DisplayObject& group, double d, engine::Point c) {
    frame.distance = d;
    frame.xScaleStart = group.xScale;
    frame.yScaleStart = group.yScale;
    frame.x0 = c.x - group.x;
    frame.y0 = c.y - group.y;
}

// The first finger takes the stage focus and records its offset from the world; a further one,
// while no pinch distance is stored, starts a pinch. n already counts this finger, although
// Register adds it only at the end.
void FingerDown(GameScreen& screen, engine::TouchEvent& event, int n) {
    GameState& state = screen.state();
    TouchState& touch = state.touch;
    // Cleared when a finger comes down, not when a pinch ends, so the finger left over from a
    // pinch drives no tool for the rest of its touch unless another joins it.
    touch.multiTouchActive = false;
    if (!touch.isFocus) {
        screen.engine().stage().setFocus(state.world.drawingScreen);
        touch.isFocus = true;
        touch.world.x0 = event.x - state.world.drawingScreen->x;
        touch.world.y0 = event.y - state.world.drawingScreen->y;
        touch.previousTouches.clear();
        touch.numPreviousTouches = 0;
    } else if (!touch.world.distance) {
        // A second finger: whatever the first one was doing to a piece is called off.
        touch.multiTouchActive = true;
        // This returns early unless a move or a turn is under way, so the previews and the handle
        // are cleared separately below.
        EndCurrentCommand(screen);
        ClearTraceLine(screen);
        RemoveRotationHandle(state);
        if (n >= 2) {
            const double d = FingerDistance(touch.previousTouches, event);
            const engine::Point c = calculateCenter(touch.previousTouches, event);
            state.world.drawingScreen->setReferencePoint(0, 0);
            // Two fingers on the same spot store no start distance, so PinchMove, which divides by
            // it, stays off.
            if (d > 0) {
                RememberPinchStart(touch.world, *state.world.drawingScreen, d, c);
                RememberPinchStart(touch.background, *state.world.backgroundGroup, d, c);
            }
        }
    }
    Register(touch, event);
}

void PinchMove(GameScreen& screen, const engine::TouchEvent& event, int n) {
    GameState& state = screen.state();
    TouchState& touch = state.touch;
    if (!touch.world.distance || n != 2) return;
    const double d = FingerDistance(touch.previousTouches, event);
    const engine::Point c = calculateCenter(touch.previousTouches, event);
    // Measured against the start: fingers 100 apart that spread to 150 give s = 1.5, and a world
    // that began at scale 1.2 goes to 1.8 if the limits allow it.
    const double s = d / *touch.world.distance;
    const double scale = touch.world.xScaleStart * s;
    // Outside the limits the whole step is dropped, the backdrop and its stored distance included.
    if (!(scale > minZoom && scale < maxZoom)) return;
    PlaceScaled(*state.world.drawingScreen, touch.world, s, c, state.world.drawingScreen->W, state.world.drawingScreen->H);
    state.camera.zoomFactor = state.world.drawingScreen->xScale;
    // The backdrop follows half a step behind.
    const double t = (d + touch.background.distance.value_or(d)) / 2 / *touch.world.distance;
    // Unlike the world's distance, this one moves on with each accepted step: after a start at
    // 100, a spread to 150 gives t = 1.25, and a second event at 150 gives 1.5.
    touch.background.distance = d;
    const double backgroundScale = touch.background.xScaleStart * t;
    if (backgroundScale > minZoom && backgroundScale < maxZoom) {
        PlaceScaled(*state.world.backgroundGroup, touch.background, t, c, WORLD_WIDTH, WORLD_HEIGHT);
        state.world.backgroundGroup->zoom = state.world.backgroundGroup->xScale;
    }
}

void FingerUp(GameScreen& screen, const engine::TouchEvent& event) {
    GameState& state = screen.state();
    TouchState& touch = state.touch;
    if (touch.previousTouches.erase(event.id) > 0) --touch.numPreviousTouches;
    if (touch.numPreviousTouches == 1) {
        // FingerDown starts a pinch only while the world's distance is empty, so dropping it lets
        // the next finger begin a fresh one. The offsets are then retaken from the finger that
        // stays.
        touch.world.distance.reset();
        touch.background.distance.reset();
        const engine::TouchEvent& remaining = touch.previousTouches.begin()->second;
        touch.world.x0 = remaining.x - state.world.drawingScreen->x;
        touch.world.y0 = remaining.y - state.world.drawingScreen->y;
    } else if (touch.numPreviousTouches == 0) {
        screen.engine().stage().setFocus(nullptr);
        touch.isFocus = false;
        touch.world = {};
        touch.background = {};
        touch.previousTouches.clear();
    }
}

// The handle's piece is thrown away if it was left overlapping.
void Deselect(GameScreen& screen) {
    // Comes before the handle is removed, because the piece to throw away is the handle's.
    RemoveOverlapped(screen);
    RemoveRotationHandle(screen.state());
}

// The touch starts on the knob, on a piece, or on empty space.
void PickAtStart(GameScreen& screen, WorldTouch& event) {
    GameState& state = screen.state();
    // A touch may begin with a move or turn still set; saving that would lose the tool to go back
    // to.
    if (!IsPieceOperation(state.editing.currentTool)) state.editing.previousTool = state.editing.currentTool;
    const Point at = ConvertdrawingScreenToView1(state.camera, state.world, event.x, event.y);
    // The order decides overlaps: the knob wins over a piece beneath it, and a block over a line.
    if (isPointInRotationHandle(state, at.x, at.y)) {
        state.editing.currentTool = ROTATION_MODE;
    } else if (const auto block = IsPointInBlocks(state, at.x, at.y)) {
        event.index = *block;
        state.editing.currentTool = MOVE_MODE;
    } else if (const auto line = FindLineWithPoint(state, at.x, at.y)) {
        event.index = *line + plankIndexOffset;
        state.editing.currentTool = MOVE_MODE;
    } else {
        state.editing.currentTool = state.editing.previousTool;
    }
}

// A touch that no tool takes pans the world; the tool waits meanwhile, and a preview goes once it is a pan.
void PanWorld(GameScreen& screen, const WorldTouch& event) {
    GameState& state = screen.state();
    const PanState& p = state.camera.pan;
    if (event.phase == TouchPhase::Moved && !p.panThresholdPassed) {
        state.editing.previousTool = state.editing.currentTool;
    }
    // Read before pan(), which clears isPanning when a slow pan ends.
    const bool endsPan = event.phase == TouchPhase::Ended && p.isPanning;
    if (pan(screen.context(), state.camera, state.world, event)) ClearTraceLine(screen);
    if (endsPan) state.editing.currentTool = state.editing.previousTool;
}

void Route(GameScreen& screen, const WorldTouch& event) {
    GameState& state = screen.state();
    const Tool tool = state.editing.currentTool;
    // True at both ends of a touch that has not become a pan, so the placing handlers see its
    // Began and its Ended. The moves between go to PanWorld, and so does the end of a pan.
    const bool tap = event.phase != TouchPhase::Moved && !state.camera.pan.panThresholdPassed;
    if (tool == MOVE_MODE) {
        // Touching another piece throws away the selected one if it was left overlapping.
        if (state.editing.rotationHandle && event.index && state.editing.rotationHandle->obj != PieceAt(state, *event.index) &&
            state.editing.rotationHandle->obj->isOverlap == true) {
            // Only a Began carries an index, so this happens as a touch starts and not during the
            // drag.
            RemoveOverlapped(screen);
            RemoveRotationHandle(state);
        }
        MoveObject(screen, event);
    } else if (const std::optional<PieceType> type = PieceTypePlacedBy(tool); tap && type && IsBlockType(*type)) {
        HandleStone_MudBlock(screen, event);
    } else if (tool == DELETE_MODE && event.phase == TouchPhase::Began) {
        ErasePiece(screen, event);
    } else if (tap && (tool == WOOD_MODE || tool == COLUMN_MODE)) {
        HandleWood_Column(screen, event);
    } else if (tool == ROTATION_MODE) {
        RotateObject(screen, event);
    } else {
        PanWorld(screen, event);
    }
}

// A touch the system took away places nothing and leaves no drag, turn or preview behind.
void CancelTouch(GameScreen& screen) {
    GameState& state = screen.state();
    if (IsPieceOperation(state.editing.currentTool)) {
        // EndCurrentCommand leaves NO_TOOL behind, so the tool from before the touch is read first
        // and put back after it.
        const Tool tool = state.editing.previousTool;
        EndCurrentCommand(screen);
        state.editing.currentTool = tool;
    } else {
        // The handle may be a preview's, which is about to go.
        Deselect(screen);
    }
    ClearTraceLine(screen);
    // DispatchTool returns straight after a cancel and does not reach its own reset of these
    // flags.
    state.camera.pan.isPanning = false;
    state.camera.pan.panThresholdPassed = false;
}

void DispatchTool(GameScreen& screen, const engine::TouchEvent& touch) {
    GameState& state = screen.state();
    if (touch.phase == TouchPhase::Cancelled) {
        CancelTouch(screen);
        return;
    }
    WorldTouch event{touch, std::nullopt};
    if (event.phase == TouchPhase::Began) {
        if (state.editing.currentTool == ROTATION_MODE) return;
        // Erasing skips the pick, which would turn a touch on a piece into MOVE_MODE and keep it
        // from ErasePiece.
        if (state.editing.currentTool != DELETE_MODE) PickAtStart(screen, event);
    }
    // Moving and turning work on the selected piece; with other tools it is let go before Route
    // acts.
    if (!IsPieceOperation(state.editing.currentTool)) Deselect(screen);
    Route(screen, event);
    if (event.phase == TouchPhase::Ended) {
        // If PickAtStart saved WOOD_MODE and set MOVE_MODE, WOOD_MODE comes back here.
        if (IsPieceOperation(state.editing.currentTool)) state.editing.currentTool = state.editing.previousTool;
        // Cleared only after Route, whose tap test and pan() still read these flags for this
        // event.
        state.camera.pan.isPanning = false;
        state.camera.pan.panThresholdPassed = false;
    }
}

}  // namespace

bool HandleTouch(GameScreen& screen, engine::TouchEvent& event) {
    GameState& state = screen.state();
    TouchState& touch = state.touch;
    // Read before the handlers change the map, since both the early return and n depend on it.
    const bool registered = touch.previousTouches.count(event.id) > 0;
    // Later events of a finger whose start the world never took (it came down while the world was shut).
    if (!registered && event.phase != TouchPhase::Began) return true;
    if (state.toolbar.buttonHeld || state.editing.currentTool == SIM_MODE || !state.scene.isScreenReady) {
        // Still let go of a finger that lifts, so the world never keeps a focus nobody can release.
        if (IsFinished(event.phase) && touch.isFocus) FingerUp(screen, event);
        return true;
    }
    // Counts the fingers down with this one included: a second finger's Began gives 1 + 1 - 0 = 2,
    // and a move by one of two stored fingers gives 1 + 2 - 1 = 2.
    const int n = 1 + touch.numPreviousTouches - (registered ? 1 : 0);
    switch (event.phase) {
        case TouchPhase::Began:
            FingerDown(screen, event, n);
            break;
        case TouchPhase::Moved:
            if (!touch.isFocus) break;
            PinchMove(screen, event, n);
            Register(touch, event);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (touch.isFocus) FingerUp(screen, event);
            break;
    }
    // When a finger lifts, FingerUp has already taken it out of the records, so the tools must
    // work from the event and not from previousTouches.
    if (!touch.multiTouchActive) DispatchTool(screen, event);
    return true;
}

void EndCurrentCommand(GameScreen& screen) {
    GameState& state = screen.state();
    const Tool tool = state.editing.currentTool;
    if (!IsPieceOperation(tool)) return;
    // A move finds its piece in movingPiece, a turn through the handle. Either may be missing, and
    // the tool is still reset and the overlap clean-up still runs.
    const PiecePtr piece = tool == MOVE_MODE ? state.editing.movingPiece
                           : state.editing.rotationHandle ? state.editing.rotationHandle->obj
                                                  : nullptr;
    if (piece) {
        piece->isValid = true;
        if (tool == MOVE_MODE) {
            MoveObjectToOriginalPos(*piece);
        } else {
            RotateObjectToOriginalAngle(*piece);
        }
    }
    state.editing.currentTool = NO_TOOL;
    state.editing.movingPiece.reset();
    RemoveOverlapped(screen);
    RemoveRotationHandle(state);
}

void ClearTraceLine(GameScreen& screen) {
    GameState& state = screen.state();
    // Loops over the addresses of the two fields, so reset() empties the state's own pointers and
    // not copies.
    for (PiecePtr* preview : {&state.editing.plankPreview, &state.editing.blockPreview}) {
        if (!*preview) continue;
        (*preview)->removeSelf();
        preview->reset();
    }
}

// With no other finger the offset is zero, which FingerDistance turns into a distance of 0.
engine::Point calculateDelta(const TouchMap& touches, const engine::TouchEvent& event) {
    const engine::TouchEvent* other = OtherTouch(touches, event);
    if (other == nullptr) return {0, 0};
    return {other->x - event.x, other->y - event.y};
}

// For x at 100 and 205 this gives floor(152.5) = 152. A lone finger yields its own position,
// floored.
engine::Point calculateCenter(const TouchMap& touches, const engine::TouchEvent& event) {
    const engine::TouchEvent* other = OtherTouch(touches, event);
    if (other == nullptr) return {std::floor(event.x), std::floor(event.y)};
    return {std::floor((event.x + other->x) / 2), std::floor((event.y + other->y) / 2)};
}

void ReleaseTouchInput(GameScreen& screen) {
    GameState& state = screen.state();
    // Asked first so that a focus held by another object is left alone.
    if (state.touch.isFocus) screen.engine().stage().setFocus(nullptr);
}

}  // namespace zorvath
