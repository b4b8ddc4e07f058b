/*
 * Holds the siege's rules for each kind of projectile and builds the picture group from them. A
 * kind must be known both to the level reader and to the table here, since `MakeProjectile` takes
 * the picture stem from the reader without a null check.
 */
#include "game/siege/Projectile.h"

#include <array>

#include "level/ProjectileKinds.h"

namespace zorvath {

namespace {

constexpr double kProjectileSize = 52;
// 100 units below the bottom of the 960-unit world.
constexpr double kLostBelowY = 1060;
// Counted in frames, so 20 seconds holds at 60 frames a second.
constexpr double kFlightLimitFrames = 20 * 60;

constexpr std::array<ProjectileRule, 6> kProjectileRules{{
    {"rock", 2, true},
    {"bigrock", 2, true},
    {"cow", 3, false},
    {"chicken", 3, false},
    {"sticky", 1, false},
    {"bomb", 1, false},
}};

}  // namespace

const ProjectileRule* FindProjectileKind(const std::string& type) {
    if (!projectileKind(type)) return nullptr;
    for (const ProjectileRule& rule : kProjectileRules) {
        if (type == rule.type) return &rule;
    }
    return nullptr;
}

bool IsLost(const Projectile& projectile) {
    return projectile.y > kLostBelowY || projectile.x < 0 || projectile.flightFrames > kFlightLimitFrames;
}

ProjectilePtr MakeProjectile(const ProjectileRule& kind) {
    auto projectile = Projectile::create();
    const std::string stem(projectileKind(kind.type)->imageBase);
    projectile->name = stem;
    projectile->type = kind.type;
    std::vector<std::string> files{stem + ".png"};
    if (kind.pictures == 2) files.push_back(stem + "_Cracked.png");
    if (kind.pictures == 3) {
        files.push_back(stem + "_Slight.png");
        files.push_back(stem + "_Extreme.png");
    }
    for (const std::string& file : files) {
        auto image = engine::Image::create(file, kProjectileSize, kProjectileSize);
        // `images` is still empty only for the first picture, which therefore starts visible. The
        // order matters: `OnWeaponCollision` picks the damage pictures by index 1 and 2.
        image->isVisible = projectile->images.empty();
        projectile->insert(image);
        projectile->images.push_back(image);
    }
    return projectile;
}

}  // namespace zorvath
