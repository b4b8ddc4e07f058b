/*
 * Writes the state of the game screen as JSON without changing it. DumpGameScreen() gathers the
 * level's allowances, the view's position and zoom, the current tool and the figures, with
 * Placement() and LevelRecord() building the nested parts. The keys repeat the member names.
 */
#include "game/GameScreenDump.h"

namespace zorvath {

namespace {

// A missing object becomes null, so its key still appears in the dump.
nlohmann::json Placement(const engine::DisplayObject* object) {
    if (object == nullptr) return nullptr;
    return {{"x", object->x}, {"y", object->y}, {"xScale", object->xScale}, {"yScale", object->yScale}};
}

// The fields are listed by hand: a new member of GameLevelData shows up only once it is added
// here.
nlohmann::json LevelRecord(const GameLevelData& d) {
    return {{"nWood", d.nWood},
            {"nRopes", d.nRopes},
            {"nStoneBlocks", d.nStoneBlocks},
            {"nMudBricks", d.nMudBricks},
            {"nSpires", d.nSpires},
            {"nArchs", d.nArchs},
            {"nBarrels", d.nBarrels},
            {"nColumns", d.nColumns},
            {"bShowWoodBtn", d.bShowWoodBtn},
            {"bShowStoneBtn", d.bShowStoneBtn},
            {"bShowMudBtn", d.bShowMudBtn},
            {"bShowBarrelBtn", d.bShowBarrelBtn},
            {"bShowArchBtn", d.bShowArchBtn},
            {"bShowSpireBtn", d.bShowSpireBtn},
            {"bShowColumnBtn", d.bShowColumnBtn}};
}

}  // namespace

nlohmann::json DumpGameScreen(const GameState& state) {
    // Without level data the dump is just a null currentLevel, and nothing below is read.
    if (!state.levelData) return {{"currentLevel", nullptr}};
    // Made an array explicitly, so that a level without figures gives [] and not null.
    nlohmann::json figures = nlohmann::json::array();
    for (const Character& c : state.characters) {
        figures.push_back({{"myName", c.myName}, {"x", c.figure->x}, {"y", c.figure->y}, {"isDead", c.isDead}});
    }
    nlohmann::json background = Placement(state.backgroundGroup.get());
    // Joins the four placement keys; the background group must exist once level data is set.
    background["zoom"] = state.backgroundGroup->zoom;
    return {{"currentLevel", state.currentLevel},
            {"currentRegion", state.currentRegion},
            {"levelData", LevelRecord(*state.levelData)},
            {"totalMaterial", state.totalMaterial},
            {"restrictLineX", state.restrictLineX},
            {"kingdomCenterX", state.kingdomCenterX},
            {"kingdomCenterY", state.kingdomCenterY},
            {"xKingdom", state.xKingdom},
            {"yKingdom", state.yKingdom},
            {"zoomFactor", state.zoomFactor},
            {"drawingScreen", Placement(state.drawingScreen.get())},
            {"backgroundGroup", background},
            {"isScreenReady", state.isScreenReady},
            {"currentTool", state.currentTool},
            {"characters", figures}};
}

}  // namespace zorvath
