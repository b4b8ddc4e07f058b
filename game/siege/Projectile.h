#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Group.h"
#include "engine/scene/Shapes.h"
#include "level/ProjectileKinds.h"

namespace zorvath {

// One projectile of the armory (or a piece of a split rock): a group of its pictures, later a body.
class Projectile : public engine::Group {
public:
    static std::shared_ptr<Projectile> create() { return std::shared_ptr<Projectile>(new Projectile()); }
    std::string name;  // the picture stem
    const ProjectileKind* projectileKind = nullptr;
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

// A flight that the kinds' rules would never end: below the world's bottom sensor, left of the world, or
// 20 seconds in the air.
bool IsLost(const Projectile& projectile);

// The group of the kind's pictures, 52 x 52 each, centred on its origin; the first shown, the rest hidden.
ProjectilePtr MakeProjectile(const ProjectileKind& kind);

}  // namespace zorvath
