#pragma once

namespace zorvath {

// Piece types and tools; `currentTool` holds one of these, or -1 for none.
constexpr int WOOD_MODE = 0;
constexpr int COLUMN_MODE = 1;
constexpr int MUD_MODE = 2;
constexpr int STONE_MODE = 3;
constexpr int BARREL_MODE = 4;
constexpr int ARCH_MODE = 5;
constexpr int SPIRE_MODE = 6;
constexpr int DELETE_MODE = 7;
constexpr int MOVE_MODE = 8;
constexpr int ROTATION_MODE = 9;
constexpr int MODIFY_MODE = 10;
constexpr int SIM_MODE = 11;
constexpr int ROPE_MODE = 100;

}  // namespace zorvath
