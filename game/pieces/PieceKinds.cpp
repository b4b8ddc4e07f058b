#include "game/pieces/PieceKinds.h"

namespace zorvath {

const PieceKind* FindPieceKind(int lineType) {
    for (const PieceKind& kind : kPieceKinds) {
        if (kind.lineType == lineType) return &kind;
    }
    return nullptr;
}

bool IsPlankType(int lineType) { return lineType == WOOD_MODE || lineType == COLUMN_MODE; }

bool IsBlockType(int lineType) { return FindPieceKind(lineType) != nullptr && !IsPlankType(lineType); }

bool IsPlankLength(double len) {
    return len == SMALL_PLANK_LENGTH || len == MEDIUM_PLANK_LENGTH || len == LARGE_PLANK_LENGTH;
}

}  // namespace zorvath
