/*
 * Copies the standing castle to the clipboard as a code and builds a castle from such a code. A
 * paste first moves the current castle out of the world, because CastleRuleProblems can judge only
 * pieces that stand there. A refused castle is swapped back by PutBack; an accepted one has its
 * material counted, and the old castle goes onto `replacedCastles`. UndoPaste takes the newest
 * entry from there and uses the same PutBack.
 */
#include "game/editor/CastleClipboard.h"

#include <utility>

#include "common/Sounds.h"
#include "game/editor/CastleRules.h"
#include "game/editor/SelectionHandle.h"
#include "game/records/CastleCode.h"
#include "game/records/SavedConstruction.h"
#include "game/scene/GameScreen.h"
#include "game/toolbar/Budget.h"
#include "game/toolbar/Toolbar.h"

namespace zorvath {

namespace {

constexpr const char* kCopiedTitle = "Castle copied";
constexpr const char* kNotPastedTitle = "Castle not pasted";

void Tell(GameScreen& screen, const char* title, const std::string& message) {
    screen.engine().alerts().show(title, message, {"OK"}, [](int) {});
}

// The lists also keep hidden and removed pieces, so a list that is not empty does not prove that a
// castle stands.
bool Standing(const std::vector<PiecePtr>& pieces) {
    for (const PiecePtr& piece : pieces) {
        if (piece->isVisible && !piece->removed) return true;
    }
    return false;
}

// Fresh layers take the places of the castle's in the world; the castle, out of sight, is handed back whole.
ReplacedCastle TakeCastle(GameState& state) {
    // Only the MaterialCounts part of the level data is copied. It has to be taken now, before an
    // accepted paste changes the counts.
    ReplacedCastle castle{state.world.plankLayer,          state.world.blockLayer,         std::move(state.world.lines),
                          std::move(state.world.brickblocks), std::move(state.editing.UndoStack), *state.scene.levelData,
                          state.editing.nextPieceId};
    state.world.lines.clear();
    state.world.brickblocks.clear();
    state.editing.UndoStack.clear();
    for (engine::GroupPtr* layer : {&state.world.plankLayer, &state.world.blockLayer}) {
        // The index is read before the layer is removed, so that the fresh layer lands at the same
        // drawing depth.
        const int at = state.world.drawingScreen->indexOf(layer->get());
        (*layer)->removeSelf();
        *layer = engine::Group::create();
        state.world.drawingScreen->insertAt(at, *layer);
    }
    return castle;
}

// The castle back in its layers, in place of whatever stands.
void PutBack(GameState& state, ReplacedCastle castle) {
    for (auto [layer, kept] : {std::pair{&state.world.plankLayer, castle.plankLayer},
                               std::pair{&state.world.blockLayer, castle.blockLayer}}) {
        const int at = state.world.drawingScreen->indexOf(layer->get());
        (*layer)->removeSelf();
        *layer = kept;
        state.world.drawingScreen->insertAt(at, *layer);
    }
    state.world.lines = std::move(castle.lines);
    state.world.brickblocks = std::move(castle.brickblocks);
    state.editing.UndoStack = std::move(castle.UndoStack);
    // The cast limits the assignment to the material counts and leaves the rest of the level data
    // as it is.
    static_cast<MaterialCounts&>(*state.scene.levelData) = castle.materialLeft;
    state.editing.nextPieceId = castle.nextPieceId;
    UpdateMaterialDisplay(state);
}

}  // namespace

// Returns true in each phase, though only the release copies.
bool CopyCastleMode(GameScreen& screen, ui::ButtonEvent& event) {
    if (event.phase == ui::ButtonPhase::Release && BuildControlsAct(screen.state())) CopyCastle(screen);
    return true;
}

bool PasteCastleMode(GameScreen& screen, ui::ButtonEvent& event) {
    if (event.phase == ui::ButtonPhase::Release && BuildControlsAct(screen.state())) PasteCastle(screen);
    return true;
}

void AddCastleCodeShortcuts(GameScreen& screen) {
    screen.addKeyListener([&screen](const engine::KeyEvent& key) {
        if (key.phase != engine::KeyEvent::Phase::Down || !key.ctrl) return false;
        if (key.keyName != "c" && key.keyName != "v") return false;
        // The copy button's state decides for both shortcuts, paste included.
        if (!KeysReachBuildButton(screen.state(), screen.state().toolbar.buttons.copyButton)) return false;
        if (key.keyName == "c") {
            CopyCastle(screen);
        } else {
            PasteCastle(screen);
        }
        return true;
    });
}

void CopyCastle(GameScreen& screen) {
    GameState& state = screen.state();
    PlayClick(screen.engine().audio(), screen.globals());
    if (!Standing(state.world.lines) && !Standing(state.world.brickblocks)) {
        return Tell(screen, "No castle yet", "Build a castle first: copy castle puts its code on the clipboard.");
    }
    const std::string code = MakeCastleCode(state.scene.currentLevel, RecordOf(ConstructionOf(state), false));
    if (!screen.engine().clipboard().setText(code)) {
        return Tell(screen, "Castle not copied", "The clipboard did not take the castle's code.");
    }
    Tell(screen, kCopiedTitle,
         "Its code is on the clipboard. Whoever pastes it on level " + std::to_string(state.scene.currentLevel) +
             " with paste castle gets this castle.");
}

void PasteCastle(GameScreen& screen) {
    GameState& state = screen.state();
    PlayClick(screen.engine().audio(), screen.globals());
    const Outcome<SavedCastle> code = ReadCastleCode(screen.engine().clipboard().text(), state.scene.currentLevel);
    // Nothing has been touched yet, so an unreadable code needs no PutBack.
    if (!code.ok()) return Tell(screen, kNotPastedTitle, code.error());
    ReplacedCastle replaced = TakeCastle(state);
    BuildPieces(ConstructionOf(state), std::get<std::string>(code.value().at("track")),
                std::get<std::string>(code.value().at("blocks")));
    // Must run while the new pieces are in the world's lists, which is where the rules look for
    // them.
    const std::vector<std::string> problems = CastleRuleProblems(state);
    if (!problems.empty()) {
        PutBack(state, std::move(replaced));
        std::string why;
        // Puts the separator before each problem but the first, giving "a; b; c".
        for (const std::string& problem : problems) why += (why.empty() ? "" : "; ") + problem;
        return Tell(screen, kNotPastedTitle, "The castle of this code cannot be built here: " + why + ".");
    }
    // The selection may still point at a piece of the castle just taken away.
    RemoveRotationHandle(state);
    // Counting starts again from the full budget, because the counts still reflect the old castle.
    // With 10 planks, 4 of them in the old castle and 3 in the new one, 7 are left; without the
    // reset it would be 3.
    RestoreStartingMaterial(state);
    for (const auto* list : {&state.world.lines, &state.world.brickblocks}) {
        for (const PiecePtr& piece : *list) UpdateMaterialCount(state, piece->lineType, true);
    }
    // Pushed last, and only for an accepted paste, so the newest replaced castle is at the back,
    // where UndoPaste takes it.
    state.editing.replacedCastles.push_back(std::move(replaced));
}

bool UndoPaste(GameState& state) {
    if (state.editing.replacedCastles.empty()) return false;
    ReplacedCastle castle = std::move(state.editing.replacedCastles.back());
    state.editing.replacedCastles.pop_back();
    // The pasted castle is not kept: its layers and lists are overwritten here.
    PutBack(state, std::move(castle));
    return true;
}

}  // namespace zorvath
