#include "game/siege/Projectile.h"

#include <array>

namespace zorvath {

namespace {

constexpr double kProjectileSize = 52;
constexpr double kLostBelowY = 1060;
constexpr double kFlightLimitFrames = 20 * 60;

constexpr std::array<ProjectileKind, 6> kProjectileKinds{{
    {"rock", "Object_03", 2, true},
    {"bigrock", "Object_02", 2, true},
    {"cow", "Object_Cow", 3, false},
    {"chicken", "Object_Chicken", 3, false},
    {"sticky", "Object_01", 1, false},
    {"bomb", "Object_Bomb", 1, false},
}};

}  // namespace

const ProjectileKind* FindProjectileKind(const std::string& type) {
    for (const ProjectileKind& kind : kProjectileKinds) {
        if (type == kind.type) return &kind;
    }
    return nullptr;
}

bool IsLost(const Projectile& projectile) {
    return projectile.y > kLostBelowY || projectile.x < 0 || projectile.flightFrames > kFlightLimitFrames;
}

ProjectilePtr MakeProjectile(const ProjectileKind& kind) {
    auto projectile = Projectile::create();
    projectile->name = kind.stem;
    projectile->type = kind.type;
    const std::string stem = kind.stem;
    std::vector<std::string> files{stem + ".png"};
    if (kind.pictures == 2) files.push_back(stem + "_Cracked.png");
    if (kind.pictures == 3) {
        files.push_back(stem + "_Slight.png");
        files.push_back(stem + "_Extreme.png");
    }
    for (const std::string& file : files) {
        auto image = engine::Image::create(file, kProjectileSize, kProjectileSize);
        image->isVisible = projectile->images.empty();
        projectile->insert(image);
        projectile->images.push_back(image);
    }
    return projectile;
}

}  // namespace zorvath
