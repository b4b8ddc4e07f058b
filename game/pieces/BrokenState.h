#pragma once

#include <array>
#include <memory>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/scene/Group.h"
#include "engine/scene/Shapes.h"

namespace zorvath {

class Piece;

// The three fragments of a piece, hidden and welded to it while it stands. Drawn in the order 2, 1, 3.
class BrokenState : public engine::Group {
public:
    static std::shared_ptr<BrokenState> create() { return std::shared_ptr<BrokenState>(new BrokenState()); }
    std::shared_ptr<engine::Image> img1, img2, img3;
    // Made when the simulation starts: the fragments' bodies (1, 2, 3) and the welds 2-1 and 2-3.
    std::array<engine::BodyPtr, 3> bodies;
    engine::JointPtr jnt1, jnt2;
    const char* kind() const override { return "brokenState"; }

private:
    BrokenState() = default;
};

// The broken state's group with its three pictures placed and turned with the piece. No bodies; not in any
// layer. Null for a piece type without one.
std::shared_ptr<BrokenState> CreateBrokenState(const Piece& piece);

}  // namespace zorvath
