#pragma once

#include <array>
#include <string_view>

#include "common/Tools.h"
#include "game/scene/GameState.h"
#include "game/touch/WorldTouch.h"

// Blocks: stone blocks, mud bricks, barrels, arches and spires, each of one fixed size.
namespace zorvath {

class GameScreen;

struct BlockType {
    int lineType;
    double width;
    double height;
    // The intact picture first; the damage pictures after it, hidden until the piece takes hits.
    std::array<std::string_view, 4> pictures;
};

// Sizes from a base block of 60 by 60: the brick one and a half wide and half high, the arch three wide,
// the spire twice as high and half a base narrower than two.
inline constexpr std::array<BlockType, 5> kBlockTypes{{
    {MUD_MODE, 90, 30, {"Mudbrick_normal.png", "Mudbrick_cracked.png"}},
    {STONE_MODE, 60, 60, {"Stone_normal.png", "Stone_1shot.png", "Stone_2shot.png", "Stone_3shot.png"}},
    {BARREL_MODE, 60, 60, {"Gfx_Barrel_normal.png", "Gfx_Barrel_Cracked.png", "Gfx_Barrel_Broken.png"}},
    {ARCH_MODE, 180, 60, {"Gfx_StoneArch_normal.png", "Gfx_StoneArch_cracked.png", "Gfx_StoneArch_Broken.png"}},
    {SPIRE_MODE, 90, 120, {"Gfx_Spire_Normal.png", "Gfx_Spire_Cracked.png", "Gfx_Spire_Broken.png"}},
}};

// Null for a type that is not a block.
const BlockType* FindBlockType(int lineType);
bool IsBlockType(int lineType);

// A block with its pictures; no id, in no list and no layer.
PiecePtr CreateStone_MudBlock1(double x, double y, int type, double rotation = 0);

// A touch on empty space while a block tool is chosen: the preview when it begins, the block when it ends.
void HandleStone_MudBlock(GameScreen& screen, const WorldTouch& event);

}  // namespace zorvath
