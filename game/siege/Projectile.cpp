/*
 * Builds a projectile's picture group from its kind and tells when a flight is to be given up; the
 * body comes later, from ReleaseProjectile.
 */
#include "game/siege/Projectile.h"

namespace zorvath {

namespace {

constexpr double kProjectileSize = 52;
constexpr double kLostBelowY = 1060;
constexpr double kFlightLimitFrames = 20 * 60;

}  // namespace

bool IsLost(const Projectile& projectile) {
    return projectile.y > kLostBelowY || projectile.x < 0 || projectile.flightFrames > kFlightLimitFrames;
}

ProjectilePtr MakeProjectile(const ProjectileKind& kind) {
    auto projectile = Projectile::create();
    const std::string stem(kind.picture);
    projectile->name = stem;
    // Points at the caller's kind without owning it, so the kind must outlive the projectile.
    projectile->projectileKind = &kind;
    std::vector<std::string> files{stem + ".png"};
    if (kind.pictures == 2) files.push_back(stem + "_Cracked.png");
    if (kind.pictures == 3) {
        files.push_back(stem + "_Slight.png");
        files.push_back(stem + "_Extreme.png");
    }
    for (const std::string& file : files) {
        auto image = engine::Image::create(file, kProjectileSize, kProjectileSize);
        // The list is still empty only for the first file, so just that picture starts visible.
        image->isVisible = projectile->images.empty();
        projectile->insert(image);
        projectile->images.push_back(image);
    }
    return projectile;
}

}  // namespace zorvath
