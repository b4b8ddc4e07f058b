/*
 * Turns the open level's state into one JSON object. GameScreen registers DumpGameScreen as its
 * "game" section, so it can be asked for at any time, even with no level open. The helpers each
 * turn one kind of value into JSON and only read the state; siege, simulation, toolbar, touch and
 * the other subsystems add their own sections at the end. Values that are not set appear as null,
 * so that most keys keep their place.
 */
#include "game/scene/GameScreenDump.h"

#include <optional>

#include "game/outcome/OutcomeDump.h"
#include "game/scene/AttackMarks.h"
#include "game/scene/Scouting.h"
#include "game/siege/SiegeDump.h"
#include "game/sim/SimDump.h"
#include "game/toolbar/ToolbarDump.h"
#include "game/touch/TouchDump.h"

namespace zorvath {

namespace {

// Takes a raw pointer so that a group not yet made gives null instead of a failed read.
nlohmann::json Placement(const engine::DisplayObject* object) {
    if (object == nullptr) return nullptr;
    return {{"x", object->x}, {"y", object->y}, {"xScale", object->xScale}, {"yScale", object->yScale}};
}

// The flags are listed by hand, while the counts follow `kMaterialCounters`: a counter added to
// that table shows up here by itself, a new flag does not.
nlohmann::json LevelRecord(const GameLevelData& d) {
    nlohmann::json record = {{"bShowWoodBtn", d.bShowWoodBtn},     {"bShowStoneBtn", d.bShowStoneBtn},
                             {"bShowMudBtn", d.bShowMudBtn},       {"bShowBarrelBtn", d.bShowBarrelBtn},
                             {"bShowArchBtn", d.bShowArchBtn},     {"bShowSpireBtn", d.bShowSpireBtn},
                             {"bShowColumnBtn", d.bShowColumnBtn}};
    for (const MaterialCounter& counter : kMaterialCounters) record[std::string(counter.name)] = d.*counter.count;
    return record;
}

// Keeps the key in the output when the value is missing: an empty optional becomes null, one
// holding 90 becomes 90.
template <typename T>
nlohmann::json OrNull(const std::optional<T>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

nlohmann::json UndoEntries(const std::vector<UndoEntry>& undo) {
    // Made an array explicitly, because a default JSON value is null and an empty history would
    // then not come out as [].
    nlohmann::json entries = nlohmann::json::array();
    for (const UndoEntry& e : undo) {
        entries.push_back({{"x", e.x}, {"y", e.y}, {"rotation", OrNull(e.rotation)}, {"visible", e.visible}});
    }
    return entries;
}

nlohmann::json Extents(const Outline& b) {
    return {{"left", b.left}, {"top", b.top}, {"right", b.right}, {"bottom", b.bottom}};
}

// Serves both `lines` and `brickblocks`, so the two lists have the same form. Pieces keep the
// order of the list, and those marked `removed` are written too.
nlohmann::json Pieces(const std::vector<PiecePtr>& list) {
    nlohmann::json pieces = nlohmann::json::array();
    for (const PiecePtr& p : list) {
        const Outline& b = p->bounds;
        nlohmann::json piece = {{"lineType", int(p->lineType)},
                                {"id", OrNull(p->id)},
                                {"x", p->x},
                                {"y", p->y},
                                {"rotation", p->rotation},
                                {"bounds", Extents(b)},
                                {"isValid", p->isValid},
                                {"isVisible", p->isVisible},
                                {"isNew", p->isNew},
                                {"isOverlap", OrNull(p->isOverlap)},
                                {"origX", OrNull(p->origX)},
                                {"origY", OrNull(p->origY)},
                                {"oRotation", OrNull(p->oRotation)},
                                {"removed", p->removed},
                                {"undo", UndoEntries(p->undo)}};
        // Unlike the optional values above, these two keys are left out altogether when the piece
        // has no `radi`; `len` is written only along with it.
        if (p->radi) {
            piece["len"] = p->len;
            piece["radi"] = *p->radi;
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// Null when there is no rotation handle. The knob's hit box is a separate optional, so a handle
// can be dumped with `knobHitBox` null.
nlohmann::json SelectionHandle(const GameState& state) {
    const auto& handle = state.editing.rotationHandle;
    if (!handle) return nullptr;
    const engine::Color fill = handle->ring->fillColor;
    nlohmann::json box = nullptr;
    if (const auto& k = state.editing.knobHitBox) {
        box = {{"left", k->left}, {"right", k->right}, {"top", k->top}, {"bottom", k->bottom}};
    }
    return {{"id", OrNull(handle->obj->id)},
            {"ringFill", {fill.r, fill.g, fill.b, fill.a}},
            {"theta", handle->theta},
            {"knobHitBox", box}};
}

}  // namespace

nlohmann::json DumpGameScreen(const GameState& state) {
    // LoadLevel makes the groups before it sets `levelData`, and ClearLevel empties both together.
    // Past this line the background group therefore exists and can be read without a check.
    if (!state.scene.levelData) return {{"currentLevel", nullptr}};
    nlohmann::json figures = nlohmann::json::array();
    for (const Character& c : state.world.characters) {
        figures.push_back({{"myName", c.myName}, {"x", c.figure->x}, {"y", c.figure->y}, {"isDead", c.isDead}});
    }
    nlohmann::json undoIds = nlohmann::json::array();
    // Only the ids, in stack order; a piece without one gives null, so the array is as long as the
    // stack.
    for (const PiecePtr& p : state.editing.UndoStack) undoIds.push_back(OrNull(p->id));
    nlohmann::json background = Placement(state.world.backgroundGroup.get());
    background["zoom"] = state.world.backgroundGroup->zoom;
    // A braced list whose entries are all pairs starting with a string becomes a JSON object. An
    // entry of any other shape would turn the whole result into an array.
    return {{"currentLevel", state.scene.currentLevel},
            {"currentRegion", state.scene.currentRegion},
            {"levelData", LevelRecord(*state.scene.levelData)},
            {"totalMaterial", state.budget.totalMaterial},
            {"restrictLineX", state.scene.restrictLineX},
            {"kingdomCenterX", state.scene.kingdomCenterX},
            {"kingdomCenterY", state.scene.kingdomCenterY},
            {"xKingdom", state.camera.xKingdom},
            {"yKingdom", state.camera.yKingdom},
            {"zoomFactor", state.camera.zoomFactor},
            {"drawingScreen", Placement(state.world.drawingScreen.get())},
            {"backgroundGroup", background},
            {"isScreenReady", state.scene.isScreenReady},
            {"currentTool", int(state.editing.currentTool)},
            {"previousTool", state.editing.previousTool},
            {"pieceLength", state.toolbar.pieceLength},
            {"nextPieceId", state.editing.nextPieceId},
            {"characters", figures},
            {"lines", Pieces(state.world.lines)},
            {"brickblocks", Pieces(state.world.brickblocks)},
            {"UndoStack", undoIds},
            {"rotationHandle", SelectionHandle(state)},
            {"siege", DumpSiege(state)},
            {"attackMarks", DumpAttackMarks(state.marks)},
            {"scouting", DumpScouting(state)},
            {"simulation", DumpSimulation(state)},
            {"toolbar", DumpToolbar(state)},
            {"touch", DumpTouch(state)},
            {"outcome", DumpOutcome(state)}};
}

}  // namespace zorvath
