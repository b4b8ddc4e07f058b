#pragma once

#include <optional>
#include <vector>

#include "game/pieces/Piece.h"

namespace zorvath {

// One piece as the saved records hold it: plain data, free of the scene.
struct PieceRecord {
    std::optional<int> id;  // a record without one takes the next new id when read
    double x = 0;
    double y = 0;
    bool visible = true;
    double rotation = 0;
    PieceType lineType = PieceType::Wood;
    double len = 0;  // planks and columns only
    std::vector<UndoEntry> undo;
    bool removed = false;  // undo took the placement back; such blocks are never written
    bool operator==(const PieceRecord&) const = default;
};

// What one record is written from. The undo stack, as piece ids from the bottom, is there only for the
// temporary record; its presence also writes the history of planks and the hidden pieces.
struct ConstructionRecord {
    std::vector<PieceRecord> lines;
    std::vector<PieceRecord> brickblocks;
    std::optional<std::vector<int>> UndoStack;
};

}  // namespace zorvath
