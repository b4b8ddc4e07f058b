#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Group.h"
#include "engine/scene/Shapes.h"

namespace zorvath {

// One projectile of the armory (or a piece of a split rock): a group of its pictures, later a body.
class Projectile : public engine::Group {
public:
    static std::shared_ptr<Projectile> create() { return std::shared_ptr<Projectile>(new Projectile()); }
    std::string name;  // the picture stem, also its shape in the armory table
    std::string type;  // the armory entry's name: "rock", "bigrock", "cow", "chicken", "sticky", "bomb"
    double ximp = 0, yimp = 0;
    int split = 1;
    bool isSplit = false;
    bool isHit = false;
    bool landed = false;  // it has touched something other than a sensor or another projectile
    // The frame of the first hit: its other contacts, one per shape part, belong to the same hit.
    std::uint64_t hitFrame = 0;
    std::vector<std::shared_ptr<engine::Image>> images;
    engine::BodyPtr body;
    // Frames since it was released: a flight that no other rule ends ends after a while.
    long flightFrames = 0;
    const char* kind() const override { return "projectile"; }

private:
    Projectile() = default;
};

using ProjectilePtr = std::shared_ptr<Projectile>;

// What the siege makes of each of the armory's kinds: how many pictures (the first shown, the rest hidden)
// and whether it splits in flight. The picture stem is the level reader's.
struct ProjectileRule {
    const char* type;
    int pictures;  // 1: the stem alone; 2: and "_Cracked"; 3: and "_Slight", "_Extreme"
    bool splits;
};

// Null for a name the armory does not know.
const ProjectileRule* FindProjectileKind(const std::string& type);

// A flight that the kinds' rules would never end: below the world's bottom sensor, left of the world, or
// 20 seconds in the air.
bool IsLost(const Projectile& projectile);

// The group of the kind's pictures, 52 x 52 each, centred on its origin.
ProjectilePtr MakeProjectile(const ProjectileRule& kind);

}  // namespace zorvath
