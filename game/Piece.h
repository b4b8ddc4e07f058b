#pragma once

#include <memory>
#include <optional>

#include "engine/scene/Group.h"
#include "game/OverlapShape.h"

namespace zorvath {

// A placed building piece (or the preview of one): a group holding its state pictures. Its centre and
// angle are the group's `x`, `y` and `rotation` (degrees, clockwise); `isVisible` also says that it is
// present, since erased pieces stay in their lists, hidden.
class Piece : public engine::Group, public OverlapShape {
public:
    static std::shared_ptr<Piece> create(int lineType, double x, double y, double rotation, double len = 0);

    std::optional<int> id;  // absent on a preview
    double len = 0;         // planks and columns only
    bool isValid = true;    // false while dragged, so that it never blocks itself
    std::optional<bool> isOverlap;  // absent until first judged

    const char* kind() const override { return "piece"; }

protected:
    Piece() = default;
};

using PiecePtr = std::shared_ptr<Piece>;

// Rebuilds `bounds`, `edge` and `axis` from the piece's type, length, centre and angle.
void UpdateBounds(Piece& piece);

}  // namespace zorvath
