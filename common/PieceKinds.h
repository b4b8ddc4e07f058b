#pragma once

#include <array>
#include <string_view>

#include "common/Tools.h"
#include "level/LevelData.h"

// The seven kinds of building piece and everything the game knows of each: the editor, the toolbar, the
// saved records and the siege all read it from here.
namespace zorvath {

constexpr double PLANK_THICKNESS = 15;
constexpr double SMALL_PLANK_LENGTH = 105;
constexpr double PLANK_LENGTH_STEP = 60;
constexpr double MEDIUM_PLANK_LENGTH = SMALL_PLANK_LENGTH + PLANK_LENGTH_STEP;
constexpr double LARGE_PLANK_LENGTH = SMALL_PLANK_LENGTH + 2 * PLANK_LENGTH_STEP;

// Collision forces, in the units of the physics engine's post-collision events.
constexpr double STONE_FORCE_EXTREME = 360;
constexpr double STONE_FORCE_2 = 230;
constexpr double STONE_FORCE_1 = 60;
constexpr double BRICK_FORCE_EXTREME = 210;
constexpr double BRICK_FORCE_1 = 50;
constexpr double ARCH_FORCE_EXTREME = 420;
constexpr double ARCH_FORCE_1 = 60;
constexpr double SPIRE_FORCE_EXTREME = 420;
constexpr double SPIRE_FORCE_1 = 60;
constexpr double BARREL_FORCE_EXTREME = 60;
constexpr double BARREL_FORCE_1 = 24;
constexpr double WOOD_FORCE_EXTREME = 40;
constexpr double WOOD_FORCE_1 = 20;
constexpr double COLUMN_FORCE_EXTREME = 60;
constexpr double COLUMN_FORCE_1 = 22;

// The toolbar flags the game screen adds to the level record: a kind's button is there only when the
// level starts with some of it.
struct MaterialButtonFlags {
    bool bShowWoodBtn = false;
    bool bShowStoneBtn = false;
    bool bShowMudBtn = false;
    bool bShowBarrelBtn = false;
    bool bShowArchBtn = false;
    bool bShowSpireBtn = false;
    bool bShowColumnBtn = false;
};

// When a hit that a kind reacts to also makes the ground sound.
enum class GroundSound { Never, OnGround, OnGroundAbovePlusOne };

// How a kind takes damage: a force at or below `reactsAbove` does nothing; otherwise the damage level rises
// past `limit` at once above `extreme`, else by two above `plusTwo` (0 where there is no such step), else by
// one above `plusOne`. Past the limit the piece breaks.
struct DamageRule {
    double reactsAbove;
    double extreme;
    double plusTwo;
    double plusOne;
    int limit;
    GroundSound groundSound;
};

struct PieceKind {
    int lineType;  // also the tool that places it
    // The piece body's name; for a block also the key of its shape in the material shape table, and for
    // every kind the record key "material:" + myName of its counter.
    std::string_view myName;
    int MaterialCounts::*counter;
    bool MaterialButtonFlags::*shown;
    std::string_view icon, iconPressed;
    std::string_view shortagePopup;
    // Planks and columns: the size pop-up's large, medium and small buttons, each normal then pressed.
    std::array<std::string_view, 6> sizeButtons;
    // A block's fixed size; planks and columns are as long as chosen and `PLANK_THICKNESS` high.
    double width, height;
    // The intact picture, then one per damage level, hidden until the piece takes hits.
    std::array<std::string_view, 4> pictures;
    // Planks and columns; a block's density comes with its shape.
    double density;
    DamageRule damage;
    std::string_view breakSound;  // empty: it breaks without a sound
    int scorePoints;              // what each piece left over adds to a won level's score
};

// In the toolbar's order, left to right.
inline constexpr std::array<PieceKind, 7> kPieceKinds{{
    {WOOD_MODE, "wood", &MaterialCounts::nWood, &MaterialButtonFlags::bShowWoodBtn, "Icon_Wood.png",
     "Icon_Wood_Pressed.png", "PopUp_LackWood.png",
     {"Log_long.png", "Log_long_pressed.png", "Log_medium.png", "Log_medium_pressed.png", "Log_small.png",
      "Log_small_pressed.png"},
     0, PLANK_THICKNESS, {"Log.png", "Log_crack.png"}, 1,
     {10, WOOD_FORCE_EXTREME, 0, WOOD_FORCE_1, 2, GroundSound::Never}, "wood-snap.mp3", 3},
    {MUD_MODE, "brick", &MaterialCounts::nMudBricks, &MaterialButtonFlags::bShowMudBtn, "Icon_MudBrick.png",
     "Icon_MudBrick_Pressed.png", "PopUp_LackBrick.png", {},
     // Sizes from a base block of 60 by 60: the brick one and a half wide and half high.
     90, 30, {"Mudbrick_normal.png", "Mudbrick_cracked.png"}, 0,
     {40, BRICK_FORCE_EXTREME, 0, BRICK_FORCE_1, 2, GroundSound::OnGround}, "brick-break.mp3", 6},
    {STONE_MODE, "stone", &MaterialCounts::nStoneBlocks, &MaterialButtonFlags::bShowStoneBtn,
     "Icon_StoneBlock.png", "Icon_StoneBlock_Pressed.png", "PopUp_LackStone.png", {},
     // The last picture is never shown: the level it stands for breaks the block.
     60, 60, {"Stone_normal.png", "Stone_1shot.png", "Stone_2shot.png", "Stone_3shot.png"}, 0,
     {30, STONE_FORCE_EXTREME, STONE_FORCE_2, STONE_FORCE_1, 3, GroundSound::OnGroundAbovePlusOne}, "stone.mp3",
     15},
    {BARREL_MODE, "barrel", &MaterialCounts::nBarrels, &MaterialButtonFlags::bShowBarrelBtn, "Icon_Barrel.png",
     "Icon_Barrel_Pressed.png", "PopUp_LackBarrels.png", {},
     60, 60, {"Gfx_Barrel_normal.png", "Gfx_Barrel_Cracked.png", "Gfx_Barrel_Broken.png"}, 0,
     {10, BARREL_FORCE_EXTREME, 0, BARREL_FORCE_1, 3, GroundSound::Never}, "barrel-break.mp3", 8},
    {ARCH_MODE, "arch", &MaterialCounts::nArchs, &MaterialButtonFlags::bShowArchBtn, "Icon_Arch.png",
     "Icon_Arch_Pressed.png", "PopUp_LackArches.png", {},
     // Three bases wide.
     180, 60, {"Gfx_StoneArch_normal.png", "Gfx_StoneArch_cracked.png", "Gfx_StoneArch_Broken.png"}, 0,
     {60, ARCH_FORCE_EXTREME, 0, ARCH_FORCE_1, 3, GroundSound::OnGround}, "large-stone.mp3", 25},
    {SPIRE_MODE, "spire", &MaterialCounts::nSpires, &MaterialButtonFlags::bShowSpireBtn, "Icon_Spire.png",
     "Icon_Spire_Pressed.png", "PopUp_LackSpires.png", {},
     // Twice a base high and half a base narrower than two.
     90, 120, {"Gfx_Spire_Normal.png", "Gfx_Spire_Cracked.png", "Gfx_Spire_Broken.png"}, 0,
     {60, SPIRE_FORCE_EXTREME, 0, SPIRE_FORCE_1, 3, GroundSound::OnGround}, "large-stone.mp3", 20},
    {COLUMN_MODE, "column", &MaterialCounts::nColumns, &MaterialButtonFlags::bShowColumnBtn,
     "Icon_StoneColumn.png", "Icon_StoneColumn_Pressed.png", "PopUp_StoneColumns.png",
     {"stone_Big.png", "stone_Big_pressed.png", "stone_Medium.png", "stone_Medium_pressed.png", "stone_Small.png",
      "stone_Small_pressed.png"},
     0, PLANK_THICKNESS, {"StoneWall.png", "StoneWall_crack.png"}, 3,
     {20, COLUMN_FORCE_EXTREME, 0, COLUMN_FORCE_1, 2, GroundSound::Never}, "", 8},
}};

// The kind a piece type or tool stands for; null for the other tools.
const PieceKind* FindPieceKind(int lineType);
// Planks and columns: the long pieces, placed in the chosen length.
bool IsPlankType(int lineType);
// Stone blocks, mud bricks, barrels, arches and spires: each of one fixed size.
bool IsBlockType(int lineType);
bool IsPlankLength(double len);

}  // namespace zorvath
