#include "game/pieces/PieceKinds.h"

namespace zorvath {

const PieceKind& KindOf(PieceType type) {
    for (const PieceKind& kind : kPieceKinds) {
        if (kind.lineType == type) return kind;
    }
    // Every type has its row in kPieceKinds; a test holds them to it.
    return kPieceKinds.front();
}

const PieceKind* FindPieceKind(Tool tool) {
    const std::optional<PieceType> type = PieceTypePlacedBy(tool);
    return type ? &KindOf(*type) : nullptr;
}

bool IsPlankType(PieceType type) { return type == PieceType::Wood || type == PieceType::Column; }

bool IsBlockType(PieceType type) { return !IsPlankType(type); }

bool IsPlankLength(double len) {
    return len == SMALL_PLANK_LENGTH || len == MEDIUM_PLANK_LENGTH || len == LARGE_PLANK_LENGTH;
}

}  // namespace zorvath
