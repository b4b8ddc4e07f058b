/*
 * Writes the attack's state as JSON and changes nothing in it. A missing projectile or siege
 * engine becomes null, while the projectile lists are arrays even when empty. Ids of timers,
 * listeners and camera moves appear only as true or false, telling whether one is held.
 */
#include "game/siege/SiegeDump.h"

namespace zorvath {

namespace {

nlohmann::json DumpProjectile(const ProjectilePtr& p) {
    if (!p) return nullptr;
    nlohmann::json out = {{"type", std::string(p->projectileKind->name)}, {"name", p->name}, {"x", p->x},       {"y", p->y},
                          {"isHit", p->isHit}, {"isSplit", p->isSplit}, {"split", p->split}};
    // A projectile not yet released, or one whose body is gone, has no vx and vy keys at all,
    // which differs from a speed of zero.
    if (p->body && p->body->exists()) {
        const engine::Point v = p->body->linearVelocity();
        out["vx"] = v.x;
        out["vy"] = v.y;
    }
    // Should several pictures be visible, the last one wins; with none visible the key is left
    // out.
    for (std::size_t i = 0; i < p->images.size(); ++i) {
        if (p->images[i]->isVisible) out["picture"] = p->images[i]->file;
    }
    return out;
}

nlohmann::json DumpProjectiles(const std::vector<ProjectilePtr>& list) {
    // Starting from an array makes an empty list come out as [] and not as null.
    nlohmann::json out = nlohmann::json::array();
    for (const ProjectilePtr& p : list) out.push_back(DumpProjectile(p));
    return out;
}

}  // namespace

nlohmann::json DumpSiege(const GameState& state) {
    const SiegeState& siege = state.siege;
    nlohmann::json engineSprite = nullptr;
    if (siege.siegeEngine) {
        engineSprite = {{"frame", siege.siegeEngine->currentFrame()},
                        {"playing", siege.siegeEngine->isPlaying()},
                        {"isVisible", siege.siegeEngine->isVisible}};
    }
    return {{"weaponIndex", siege.weaponIndex},
            {"currentWeapon", DumpProjectile(siege.currentWeapon)},
            {"splitWeapons", DumpProjectiles(siege.splitWeapons)},
            {"stuckWeapons", DumpProjectiles(siege.stuckWeapons)},
            {"following", siege.follow.has_value()},
            {"followX", siege.followX},
            {"followY", siege.followY},
            {"weaponTimerPending", siege.weaponTimer.has_value()},
            {"cameraReturning", siege.returnWorld.has_value()},
            {"shots", ShotLogJson(siege.shotLog)},
            {"siegeEngine", engineSprite}};
}

}  // namespace zorvath
