/*
 * Lets the keyboard work the editor through the same functions the buttons and touches use. One
 * listener tests keys in a fixed order: enter acts as the finger, then the attack key, then the
 * tool keys, and last the keys that need a selected piece. The attack key is tested before
 * Building, because it must also reach the stop button when the build controls do not act.
 */
#include "game/editor/EditorKeys.h"

#include <algorithm>
#include <vector>

#include "common/Tools.h"
#include "game/pieces/PieceKinds.h"
#include "game/editor/Discard.h"
#include "game/editor/Erase.h"
#include "game/editor/Turn.h"
#include "game/scene/GameScreen.h"
#include "game/toolbar/Toolbar.h"

namespace zorvath {

namespace {

// The tool of the n-th material button from the left, from 1; none when there are fewer.
Tool MaterialAt(const GameState& state, int n) {
    std::vector<std::pair<double, Tool>> shown;
    for (const PieceKind& kind : kPieceKinds) {
        if (const auto& button = state.toolbar.buttons.materialButton(kind.lineType)) {
            shown.emplace_back(button->x, ToolPlacing(kind.lineType));
        }
    }
    // Pairs sort by x first, so with buttons at 40, 120 and 200 the key 2 takes the one at 120,
    // whatever the order of the kinds.
    std::sort(shown.begin(), shown.end());
    return n >= 1 && n <= int(shown.size()) ? shown[std::size_t(n - 1)].second : NO_TOOL;
}

// Where a tap on the build controls would act, and no finger is on the world.
bool Building(const GameState& state) {
    return state.scene.levelData && state.scene.isScreenReady && BuildControlsAct(state) && !state.toolbar.buttonHeld &&
           !state.touch.isFocus;
}

bool PressAttackButton(GameState& state) {
    for (GuardedButton* b : {&state.toolbar.buttons.startButton, &state.toolbar.buttons.stopButton}) {
        // The start button is tried first; an inactive or missing button is passed over.
        if (b->isActive && b->button) return b->button->activate();
    }
    return false;
}

bool OnEditorKey(GameScreen& screen, const engine::KeyEvent& key) {
    GameState& state = screen.state();
    engine::Engine& engine = screen.engine();
    const std::string& k = key.keyName;
    if (k == "enter" && !key.ctrl && !key.alt) {
        // Let go wherever the press began, so that no finger stays down.
        if (key.phase == engine::KeyEvent::Phase::Up && engine.pointer().pressed()) {
            engine.pointer().release(engine.now());
            return true;
        }
        // Repeats are ignored, so holding enter is one long press that ends when the key goes up.
        if (key.phase != engine::KeyEvent::Phase::Down || key.repeat || !Building(state)) return false;
        engine.pointer().press(engine.now());
        return true;
    }
    if (key.phase != engine::KeyEvent::Phase::Down || key.ctrl || key.alt) return false;
    // Without the repeat test, a held key could go on from the start button to the stop button.
    if (k == "s" && state.scene.levelData && state.scene.isScreenReady && !state.toolbar.buttonHeld && !key.repeat) {
        return PressAttackButton(state);
    }
    if (!Building(state)) return false;
    engine::TouchEvent press;
    if (k.size() == 1 && k[0] >= '1' && k[0] <= '9') {
        const Tool tool = MaterialAt(state, k[0] - '0');
        return tool != NO_TOOL && MaterialMode(screen, tool, press);
    }
    if (k == "x") return EraseMode(screen, press);
    if (k == "mouse-right") {
        unselectTool(screen);
        return true;
    }
    // The handle exists only while a piece is selected, and the keys below act on that piece.
    if (!state.editing.rotationHandle) return false;
    if (k == "q" || k == "e") {
        // Repeats are not filtered here, so holding q or e keeps turning the piece.
        TurnSelectedPiece(screen, k == "q" ? -1 : 1);
    } else if (k == "delete" || k == "backspace") {
        EraseSelectedPiece(screen);
    } else {
        return false;
    }
    return true;
}

}  // namespace

void AddEditorKeys(GameScreen& screen) {
    // The listener refers to the screen, which must outlive it.
    screen.addKeyListener([&screen](const engine::KeyEvent& key) { return OnEditorKey(screen, key); });
}

}  // namespace zorvath
