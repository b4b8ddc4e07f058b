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

// One fragment of a piece's broken state. For planks and columns `width` and `dx` are fractions of the
// piece's length.
struct FragmentSpec {
    std::string_view picture;
    double width, height;
    double dx, dy;  // from the piece's centre, in the piece's own axes
    std::string_view shape;  // key in the broken-piece shape table; planks and columns have none
};

// Plank and column fragments span the piece: widths and offsets as fractions of its length.
constexpr std::array<FragmentSpec, 3> LengthFragments(std::string_view a, std::string_view b, std::string_view c) {
    return {{{a, 0.267, PLANK_THICKNESS, -0.291, 0, {}},
             {b, 0.415, PLANK_THICKNESS, 0, 0, {}},
             {c, 0.319, PLANK_THICKNESS, 0.327, 0, {}}}};
}

struct PieceKind {
    PieceType lineType;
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
    // The broken state: fragments 1, 2 and 3.
    std::array<FragmentSpec, 3> fragments;
};

// In the toolbar's order, left to right.
inline constexpr std::array<PieceKind, 7> kPieceKinds{{
    {PieceType::Wood, "wood", &MaterialCounts::nWood, &MaterialButtonFlags::bShowWoodBtn, "Icon_Wood.png",
     "Icon_Wood_Pressed.png", "PopUp_LackWood.png",
     {"Log_long.png", "Log_long_pressed.png", "Log_medium.png", "Log_medium_pressed.png", "Log_small.png",
      "Log_small_pressed.png"},
     0, PLANK_THICKNESS, {"Log.png", "Log_crack.png"}, 1,
     {10, WOOD_FORCE_EXTREME, 0, WOOD_FORCE_1, 2, GroundSound::Never}, "wood-snap.mp3", 3,
     LengthFragments("Gfx_Log_broken1.png", "Gfx_Log_broken2.png", "Gfx_Log_broken3.png")},
    {PieceType::Mud, "brick", &MaterialCounts::nMudBricks, &MaterialButtonFlags::bShowMudBtn, "Icon_MudBrick.png",
     "Icon_MudBrick_Pressed.png", "PopUp_LackBrick.png", {},
     // Sizes from a base block of 60 by 60: the brick one and a half wide and half high.
     90, 30, {"Mudbrick_normal.png", "Mudbrick_cracked.png"}, 0,
     {40, BRICK_FORCE_EXTREME, 0, BRICK_FORCE_1, 2, GroundSound::OnGround}, "brick-break.mp3", 6,
     {{{"Mudbrick_peice1.png", 41, 28, -24, 0, "Mudbrick_peice1_"},
       {"Mudbrick_peice2.png", 38, 28, 10, 0, "Mudbrick_peice2_"},
       {"Mudbrick_peice3.png", 29, 28, 29, 0, "Mudbrick_peice3_"}}}},
    {PieceType::Stone, "stone", &MaterialCounts::nStoneBlocks, &MaterialButtonFlags::bShowStoneBtn,
     "Icon_StoneBlock.png", "Icon_StoneBlock_Pressed.png", "PopUp_LackStone.png", {},
     // The last picture is never shown: the level it stands for breaks the block.
     60, 60, {"Stone_normal.png", "Stone_1shot.png", "Stone_2shot.png", "Stone_3shot.png"}, 0,
     {30, STONE_FORCE_EXTREME, STONE_FORCE_2, STONE_FORCE_1, 3, GroundSound::OnGroundAbovePlusOne}, "stone.mp3",
     15,
     {{{"Stone_peice1.png", 36, 58, -12, 0, "Stone_peice1_"},
       {"Stone_peice2.png", 36, 58, 0, 0, "Stone_peice2_"},
       {"Stone_peice3.png", 29, 58, 15, 0, "Stone_peice3_"}}}},
    {PieceType::Barrel, "barrel", &MaterialCounts::nBarrels, &MaterialButtonFlags::bShowBarrelBtn, "Icon_Barrel.png",
     "Icon_Barrel_Pressed.png", "PopUp_LackBarrels.png", {},
     60, 60, {"Gfx_Barrel_normal.png", "Gfx_Barrel_Cracked.png", "Gfx_Barrel_Broken.png"}, 0,
     {10, BARREL_FORCE_EXTREME, 0, BARREL_FORCE_1, 3, GroundSound::Never}, "barrel-break.mp3", 8,
     {{{"Gfx_Barrel_Broken1.png", 27, 58, -15, 0, "Gfx_Barrel_Broken1_"},
       {"Gfx_Barrel_Broken2.png", 28, 58, 0, 0, "Gfx_Barrel_Broken2_"},
       {"Gfx_Barrel_Broken3.png", 19, 58, 19, 0, "Gfx_Barrel_Broken3_"}}}},
    {PieceType::Arch, "arch", &MaterialCounts::nArchs, &MaterialButtonFlags::bShowArchBtn, "Icon_Arch.png",
     "Icon_Arch_Pressed.png", "PopUp_LackArches.png", {},
     // Three bases wide.
     180, 60, {"Gfx_StoneArch_normal.png", "Gfx_StoneArch_cracked.png", "Gfx_StoneArch_Broken.png"}, 0,
     {60, ARCH_FORCE_EXTREME, 0, ARCH_FORCE_1, 3, GroundSound::OnGround}, "large-stone.mp3", 25,
     {{{"Gfx_StoneArch_Broken1.png", 60, 60, -60, 0, "Gfx_StoneArch_Broken1_"},
       {"Gfx_StoneArch_Broken2.png", 129, 29, 10, -10, "Gfx_StoneArch_Broken2_"},
       {"Gfx_StoneArch_Broken3.png", 40, 44, 70, 8, "Gfx_StoneArch_Broken3_"}}}},
    {PieceType::Spire, "spire", &MaterialCounts::nSpires, &MaterialButtonFlags::bShowSpireBtn, "Icon_Spire.png",
     "Icon_Spire_Pressed.png", "PopUp_LackSpires.png", {},
     // Twice a base high and half a base narrower than two.
     90, 120, {"Gfx_Spire_Normal.png", "Gfx_Spire_Cracked.png", "Gfx_Spire_Broken.png"}, 0,
     {60, SPIRE_FORCE_EXTREME, 0, SPIRE_FORCE_1, 3, GroundSound::OnGround}, "large-stone.mp3", 20,
     {{{"Gfx_Spire_Broken1.png", 52, 64, 0, -20, "Gfx_Spire_Broken1_"},
       {"Gfx_Spire_Broken2.png", 90, 53, 0, 20, "Gfx_Spire_Broken2_"},
       {"Gfx_Spire_Broken3.png", 90, 20, 0, 50, "Gfx_Spire_Broken3_"}}}},
    {PieceType::Column, "column", &MaterialCounts::nColumns, &MaterialButtonFlags::bShowColumnBtn,
     "Icon_StoneColumn.png", "Icon_StoneColumn_Pressed.png", "PopUp_StoneColumns.png",
     {"stone_Big.png", "stone_Big_pressed.png", "stone_Medium.png", "stone_Medium_pressed.png", "stone_Small.png",
      "stone_Small_pressed.png"},
     0, PLANK_THICKNESS, {"StoneWall.png", "StoneWall_crack.png"}, 3,
     {20, COLUMN_FORCE_EXTREME, 0, COLUMN_FORCE_1, 2, GroundSound::Never}, "", 8,
     LengthFragments("Gfx_StoneWall_Broken1.png", "Gfx_StoneWall_Broken2.png", "Gfx_StoneWall_Broken3.png")},
}};

const PieceKind& KindOf(PieceType type);
// The kind a tool places; null for the tools that place nothing.
const PieceKind* FindPieceKind(Tool tool);
// Planks and columns: the long pieces, placed in the chosen length.
bool IsPlankType(PieceType type);
// Stone blocks, mud bricks, barrels, arches and spires: each of one fixed size.
bool IsBlockType(PieceType type);
bool IsPlankLength(double len);

}  // namespace zorvath
