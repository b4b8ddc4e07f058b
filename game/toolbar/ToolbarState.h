#pragma once

#include "game/pieces/PieceKinds.h"
#include "game/toolbar/ToolbarButtons.h"

namespace zorvath {

// The toolbar's part of the game screen.
struct ToolbarState {
    bool buttonHeld = false;  // a toolbar button press is under way: the world takes no touches
    double pieceLength = SMALL_PLANK_LENGTH;  // of the next plank or column, one value for both
    ToolbarButtons buttons;
};

}  // namespace zorvath
