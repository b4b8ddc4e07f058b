#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "common/Tools.h"
#include "engine/scene/Group.h"
#include "game/pieces/OverlapShape.h"

namespace zorvath {

class BrokenState;

// The piece as it was before one recorded edit. `rotation` is absent when the edit left the angle alone.
struct UndoEntry {
    double x = 0;
    double y = 0;
    std::optional<double> rotation;
    int visible = 1;
    bool operator==(const UndoEntry&) const = default;
};

// A placed building piece (or the preview of one): a group holding its state pictures. Its centre and
// angle are the group's `x`, `y` and `rotation` (degrees, clockwise); `isVisible` also says that it is
// present, since erased pieces stay in their lists, hidden.
class Piece : public engine::Group, public OverlapShape {
public:
    // The bare outline, without pictures; CreateWood_Column and CreateStone_MudBlock1 make real pieces.
    static std::shared_ptr<Piece> create(PieceType lineType, double x, double y, double rotation, double len = 0);

    PieceType lineType = PieceType::Wood;
    std::optional<int> id;       // absent on a preview
    double len = 0;              // planks and columns only
    std::optional<double> radi;  // planks and columns only: half the length, the selection ring's radius
    bool isValid = true;         // false while dragged, so that it never blocks itself
    bool isNew = false;          // a preview, until a drag of it starts
    std::optional<bool> isOverlap;  // absent until first judged
    // Where the current drag started and the angle the current turn started from; unset while the piece
    // was already overlapping then, so that a discarded piece goes back to its last good pose.
    std::optional<double> origX, origY;
    std::optional<double> oRotation;
    std::vector<UndoEntry> undo;  // oldest first
    bool removed = false;         // undo took the placement back

    // Whatever is gone for the castle: detached from the scene, taken back by undo, erased (hidden) or held
    // by a drag. Such a piece blocks nothing, is picked by no touch and, in the siege, gets no body.
    bool takesNoPart() const { return isRemoved() || removed || !isVisible || !isValid; }

    // While the simulation runs: the body, the damage level (the number of the picture shown), the hidden
    // broken state, and the mark of a removal already done.
    engine::BodyPtr body;
    int index = 1;
    std::shared_ptr<BrokenState> brokengrp;
    bool rem = false;

    const char* kind() const override { return "piece"; }

protected:
    Piece() = default;
};

using PiecePtr = std::shared_ptr<Piece>;

// Rebuilds `bounds`, `edge` and `axis` from the piece's type, length, centre and angle.
void UpdateBounds(Piece& piece);

}  // namespace zorvath
