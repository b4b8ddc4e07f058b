#pragma once

#include <array>

#include "common/Tools.h"
#include "game/scene/GameState.h"

namespace zorvath {

// One kind of building material: its tool, its counter and toolbar flag in the level record, its button
// pictures and the pop-up that says it has run out.
struct MaterialKind {
    int tool;
    int MaterialCounts::*counter;
    bool GameLevelData::*shown;
    const char* icon;
    const char* iconPressed;
    const char* shortagePopup;
};

// In the toolbar's order, left to right.
inline constexpr std::array<MaterialKind, 7> kMaterialKinds{{
    {WOOD_MODE, &MaterialCounts::nWood, &GameLevelData::bShowWoodBtn, "Icon_Wood.png", "Icon_Wood_Pressed.png",
     "PopUp_LackWood.png"},
    {MUD_MODE, &MaterialCounts::nMudBricks, &GameLevelData::bShowMudBtn, "Icon_MudBrick.png",
     "Icon_MudBrick_Pressed.png", "PopUp_LackBrick.png"},
    {STONE_MODE, &MaterialCounts::nStoneBlocks, &GameLevelData::bShowStoneBtn, "Icon_StoneBlock.png",
     "Icon_StoneBlock_Pressed.png", "PopUp_LackStone.png"},
    {BARREL_MODE, &MaterialCounts::nBarrels, &GameLevelData::bShowBarrelBtn, "Icon_Barrel.png",
     "Icon_Barrel_Pressed.png", "PopUp_LackBarrels.png"},
    {ARCH_MODE, &MaterialCounts::nArchs, &GameLevelData::bShowArchBtn, "Icon_Arch.png", "Icon_Arch_Pressed.png",
     "PopUp_LackArches.png"},
    {SPIRE_MODE, &MaterialCounts::nSpires, &GameLevelData::bShowSpireBtn, "Icon_Spire.png",
     "Icon_Spire_Pressed.png", "PopUp_LackSpires.png"},
    {COLUMN_MODE, &MaterialCounts::nColumns, &GameLevelData::bShowColumnBtn, "Icon_StoneColumn.png",
     "Icon_StoneColumn_Pressed.png", "PopUp_StoneColumns.png"},
}};

// The kind a piece type or tool stands for; null for the other tools.
const MaterialKind* FindMaterialKind(int tool);

}  // namespace zorvath
