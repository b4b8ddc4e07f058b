#pragma once

#include <memory>

#include "engine/scene/Group.h"
#include "engine/scene/Shapes.h"
#include "game/pieces/Piece.h"

namespace zorvath {

// Where a touch grabs the knob, in world units.
struct KnobHitBox {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    bool operator==(const KnobHitBox&) const = default;
};

// The selection handle over the selected piece: its outline drawing, the ring and the knob, in that order.
class RotationHandle : public engine::Group {
public:
    static std::shared_ptr<RotationHandle> create() {
        return std::shared_ptr<RotationHandle>(new RotationHandle());
    }
    PiecePtr obj;       // the selected piece
    double theta = 0;   // degrees the knob has turned the piece since the handle was made
    double handleRadius = 0;
    std::shared_ptr<engine::Circle> ring;
    std::shared_ptr<engine::Circle> knob;

private:
    RotationHandle() = default;
};

}  // namespace zorvath
