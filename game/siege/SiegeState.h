#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/FrameListeners.h"
#include "engine/anim/Timers.h"
#include "engine/anim/Transitions.h"
#include "engine/scene/Shapes.h"
#include "engine/sprite/Sprite.h"
#include "game/siege/Projectile.h"
#include "game/siege/ShotLog.h"

namespace zorvath {

// The barbarian camp and the attack under way.
struct SiegeState {
    engine::SpritePtr siegeEngine;
    std::shared_ptr<engine::Image> siegeEngineImg;  // the still picture shown in build mode
    engine::SpritePtr commanderSprite;
    int weaponIndex = 1;  // the next armory entry, from 1
    ProjectilePtr currentWeapon;
    bool weaponSplits = false;
    std::vector<ProjectilePtr> splitWeapons;  // the launched rock first
    std::vector<ProjectilePtr> stuckWeapons;
    // The shot's one pending check: the repeating speed or split check, or the bomb's fuse.
    std::optional<engine::TimerId> weaponTimer;
    // The siege engine's pause while the projectile is made; a stop calls it off, even one followed at once
    // by a new start.
    std::optional<engine::TimerId> reloadTimer;
    // A shot that has ended waits for this before the camera goes back (a mace's hold, a blast's dust).
    std::optional<engine::TimerId> returnTimer;
    double followX = 0, followY = 0;
    std::optional<engine::FrameListenerId> follow;
    std::optional<engine::TransitionId> returnWorld, returnBackground;
    // Whatever ends a shot must end it once.
    bool shotEnding = false;
    // The shots of the current run, in firing order.
    std::vector<ShotRecord> shotLog;
};

}  // namespace zorvath
