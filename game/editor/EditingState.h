#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "common/Tools.h"
#include "game/editor/RotationHandle.h"
#include "game/pieces/Piece.h"
#include "level/LevelData.h"

namespace zorvath {

// A castle that a paste took away, kept whole for undo: its layers with their pieces, its lists, its undo
// history, the material it left and the next piece id then.
struct ReplacedCastle {
    engine::GroupPtr plankLayer, blockLayer;
    std::vector<PiecePtr> lines, brickblocks, UndoStack;
    MaterialCounts materialLeft;
    int nextPieceId = 1;
};

// The editor's part of the game screen: the tool, the piece ids, the undo history (a piece stands on it
// once per recorded edit, below it the castles pastes replaced), the previews of a tap under way, the piece being dragged, and the selection
// handle with the box where a touch grabs its knob.
struct EditingState {
    Tool currentTool = NO_TOOL;
    Tool previousTool = NO_TOOL;  // the tool to return to after a drag, a turn or a pan
    int nextPieceId = 1;
    std::vector<PiecePtr> UndoStack;
    // Oldest first; undo with an empty stack brings back the newest.
    std::vector<ReplacedCastle> replacedCastles;
    PiecePtr plankPreview;
    PiecePtr blockPreview;
    PiecePtr movingPiece;
    std::shared_ptr<RotationHandle> rotationHandle;
    std::optional<KnobHitBox> knobHitBox;
};

}  // namespace zorvath
