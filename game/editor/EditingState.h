#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/editor/RotationHandle.h"
#include "game/pieces/Piece.h"

namespace zorvath {

// The editor's part of the game screen: the tool, the piece ids, the undo history (a piece stands on it
// once per recorded edit), the previews of a tap under way, the piece being dragged, and the selection
// handle with the box where a touch grabs its knob.
struct EditingState {
    int currentTool = -1;
    int previousTool = -1;  // the tool to return to after a drag, a turn or a pan
    int nextPieceId = 1;
    std::vector<PiecePtr> UndoStack;
    PiecePtr plankPreview;
    PiecePtr blockPreview;
    PiecePtr movingPiece;
    std::shared_ptr<RotationHandle> rotationHandle;
    std::optional<KnobHitBox> knobHitBox;
};

}  // namespace zorvath
