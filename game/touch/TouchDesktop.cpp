#include "game/touch/TouchDesktop.h"

#include "common/Tools.h"
#include "game/editor/Turn.h"
#include "game/scene/GameScreen.h"
#include "game/view/Pan.h"
#include "game/view/Zoom.h"

namespace zorvath {

namespace {

// Also shut while a finger is on the world: the keys and the wheel never cut into a drag or a pinch.
bool AcceptsInput(const GameState& state) {
    return state.scene.levelData && state.scene.isScreenReady && !state.toolbar.buttonHeld &&
           state.editing.currentTool != SIM_MODE && !state.touch.isFocus;
}

bool OnKey(GameScreen& screen, const engine::KeyEvent& key) {
    GameState& state = screen.state();
    if (key.phase != engine::KeyEvent::Phase::Down || !AcceptsInput(state)) return false;
    const GameContext& context = screen.context();
    // An arrow looks that way: the world moves the other.
    if (key.keyName == "left") {
        PanByKeys(context, state.camera, state.world, KEY_PAN_STEP, 0);
    } else if (key.keyName == "right") {
        PanByKeys(context, state.camera, state.world, -KEY_PAN_STEP, 0);
    } else if (key.keyName == "up") {
        PanByKeys(context, state.camera, state.world, 0, KEY_PAN_STEP);
    } else if (key.keyName == "down") {
        PanByKeys(context, state.camera, state.world, 0, -KEY_PAN_STEP);
    } else if (key.keyName == "+" || key.keyName == "-") {
        StepZoom(context, state.camera, state.world, key.keyName == "+");
    } else {
        return false;
    }
    StopGlide(context, state.camera);
    return true;
}

bool OnZoom(GameScreen& screen, const engine::ZoomGesture& gesture) {
    GameState& state = screen.state();
    if (screen.covered()) return false;
    if (gesture.ctrl) {
        if (!AcceptsInput(state) || !state.editing.rotationHandle) return false;
        // Rolled away from the player it turns clockwise, as E does.
        TurnSelectedPiece(screen, gesture.factor > 1 ? 1 : -1);
        return true;
    }
    if (!AcceptsInput(state) || !state.camera.pan.zoomReady) return false;
    StopGlide(screen.context(), state.camera);
    ZoomAbout(state.camera, state.world, gesture.x, gesture.y, gesture.factor);
    return true;
}

}  // namespace

void AddDesktopControls(GameScreen& screen) {
    screen.addKeyListener([&screen](const engine::KeyEvent& key) { return OnKey(screen, key); });
    screen.screenScope().addZoomListener(
        [&screen](const engine::ZoomGesture& gesture) { return OnZoom(screen, gesture); });
}

}  // namespace zorvath
