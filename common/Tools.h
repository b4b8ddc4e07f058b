#pragma once

#include <optional>

namespace zorvath {

// The seven kinds of building piece. The numbers are written in every saved castle (a piece's `lineType`)
// and in the headless dump, so they never change.
enum class PieceType : int { Wood = 0, Column = 1, Mud = 2, Stone = 3, Barrel = 4, Arch = 5, Spire = 6 };

// What the player holds. A material's tool has its piece type's number: the saved records call a piece's
// type the tool that placed it.
enum class Tool : int {
    NO_TOOL = -1,
    WOOD_MODE = 0,
    COLUMN_MODE = 1,
    MUD_MODE = 2,
    STONE_MODE = 3,
    BARREL_MODE = 4,
    ARCH_MODE = 5,
    SPIRE_MODE = 6,
    DELETE_MODE = 7,
    MOVE_MODE = 8,
    ROTATION_MODE = 9,
    MODIFY_MODE = 10,
    SIM_MODE = 11,
    ROPE_MODE = 100,
};
using enum Tool;

constexpr Tool ToolPlacing(PieceType type) { return Tool(int(type)); }

// A stored number as a piece type; none for a number no kind has.
constexpr std::optional<PieceType> PieceTypeNumbered(int number) {
    if (number < int(PieceType::Wood) || number > int(PieceType::Spire)) return std::nullopt;
    return PieceType(number);
}

// The piece a material's tool places; none for the other tools.
constexpr std::optional<PieceType> PieceTypePlacedBy(Tool tool) { return PieceTypeNumbered(int(tool)); }

}  // namespace zorvath
