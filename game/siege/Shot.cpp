/*
 * Runs the attack shot by shot, with SiegeState carrying everything from one callback to the next.
 * Frames of the siege engine's animation make, nudge and release the projectile; after that a
 * frame listener scrolls the world and looks for the flight's end. An end passes through
 * removeWeapon or ReturnCameraAfter, and the finished camera move calls AfterShot. Pending timers,
 * camera moves and the follow listener are held as ids, so that a stop can cancel them.
 */
#include "game/siege/Shot.h"

#include <algorithm>
#include <cmath>

#include "common/Sounds.h"
#include "engine/runtime/Log.h"
#include "game/editor/Poof.h"
#include "game/scene/GameScreen.h"
#include "game/sim/AddToPhysics.h"
#include "game/sim/BodyNames.h"
#include "game/sim/SimMode.h"
#include "game/siege/Impact.h"
#include "game/siege/ShotLog.h"
#include "game/siege/Split.h"

namespace zorvath {

namespace {

constexpr double kReloadPauseMs = 200;
constexpr double kFollowLimitX = 910;
constexpr double kFollowLimitY = 420;
constexpr double kFollowStep = 20;

void PlayStretch(GameScreen& screen) {
    PlaySound(screen.engine().audio(), screen.globals(), "zorvath-stretch.mp3");
}

// Needs the weapon that LoadNextWeapon made at frame 8; without one nothing is released or logged.
// The last nudge comes before ReleaseProjectile because that call makes the body and pushes it.
void Release(GameScreen& screen) {
    SiegeState& siege = screen.state().siege;
    const ProjectilePtr weapon = siege.currentWeapon;
    if (!weapon) return;
    weapon->x += FRAME10_DX;
    weapon->y += FRAME10_DY;
    ReleaseProjectile(screen, weapon, weapon->ximp, weapon->yimp);
    LogShotReleased(screen, std::string(weapon->projectileKind->name), weapon->split);
    siege.follow = screen.levelScope().addFrameListener([&screen](double) { MoveScreen(screen); });
    // Starting values for MoveScreen, which measures the weapon's movement against them; they are
    // differences, not screen positions.
    siege.followX = weapon->x - screen.state().world.drawingScreen->x;
    siege.followY = weapon->y - screen.state().world.drawingScreen->y;
    const std::string_view sound = weapon->projectileKind->launchSound;
    if (!sound.empty()) PlaySound(screen.engine().audio(), screen.globals(), std::string(sound));
}

}  // namespace

// The log is emptied here, so it holds one attack's shots. Playing from frame 1 brings the sprite
// to frame 8, where the first projectile is made.
void LaunchAttack(GameScreen& screen) {
    SiegeState& siege = screen.state().siege;
    siege.weaponIndex = 1;
    siege.shotLog.clear();
    siege.siegeEngineImg->isVisible = false;
    siege.siegeEngine->isVisible = true;
    siege.siegeEngine->setFrame(1);
    siege.siegeEngine->play();
    PlayStretch(screen);
}

void FireNextShot(GameScreen& screen) {
    screen.state().siege.siegeEngine->play();
    PlayStretch(screen);
}

void ZorvathAnimListener(GameScreen& screen, const engine::SpriteEvent& event) {
    if (event.phase != engine::SpriteEvent::Phase::Next) return;
    GameState& state = screen.state();
    SiegeState& siege = state.siege;
    if (event.frame == 8) {
        // The sprite waits here until the reload timer set by LoadNextWeapon plays it on to frames
        // 9 and 10.
        siege.siegeEngine->pause();
        LoadNextWeapon(screen);
    } else if (event.frame == 9) {
        PlaySound(screen.engine().audio(), screen.globals(), "zorvath-release.mp3");
        if (siege.currentWeapon) {
            siege.currentWeapon->x += FRAME9_DX;
            siege.currentWeapon->y += FRAME9_DY;
        }
    } else if (event.frame == 10) {
        Release(screen);
    }
    // Checked on each frame change, so a sprite still playing after the run has stopped halts at
    // its next frame.
    if (event.frame == 12 || state.sim.simStopped) siege.siegeEngine->pause();
}

void LoadNextWeapon(GameScreen& screen) {
    GameState& state = screen.state();
    SiegeState& siege = state.siege;
    // Both flags belong to the shot before; a shotEnding left true would keep removeWeapon from
    // bringing the camera back for this one.
    siege.weaponSplits = false;
    siege.shotEnding = false;
    const std::vector<ArmoryEntry>& armory = state.scene.levelData->armory;
    // The index counts from 1: with three entries, 1 to 3 load and 4 does not. Then no timer
    // starts either, and the sprite stays paused at frame 8.
    if (siege.weaponIndex < 1 || siege.weaponIndex > int(armory.size())) return;
    const ArmoryEntry& entry = armory[std::size_t(siege.weaponIndex - 1)];
    const ProjectileKind* kind = FindProjectileKind(entry.name);
    if (kind == nullptr) {
        // The level file names a kind the siege engine does not have: it throws a rock.
        engine::logError("The armory has no projectile \"" + entry.name + "\"; a rock is thrown instead.");
        kind = FindProjectileKind("rock");
    }
    ProjectilePtr weapon = MakeProjectile(*kind);
    weapon->ximp = entry.ximp;
    weapon->yimp = entry.yimp;
    weapon->split = entry.split;
    siege.weaponSplits = kind->split != ProjectileSplit::None;
    state.world.characterLayer->insertAt(1, weapon);
    // With the nudges of frames 9 and 10 the release point is 30 right of the siege engine and 90
    // above it: -80 + 25 + 85 and 20 - 45 - 65.
    weapon->x = siege.siegeEngine->x + LOAD_DX;
    weapon->y = siege.siegeEngine->y + LOAD_DY;
    siege.currentWeapon = weapon;
    siege.reloadTimer = screen.levelScope().performWithDelay(kReloadPauseMs, [&screen] {
        SiegeState& s = screen.state().siege;
        // The timer has fired, so its id is dropped before anything could try to cancel it.
        s.reloadTimer.reset();
        if (!screen.state().sim.simStopped) s.siegeEngine->play();
    });
    // From here on the index names the shot after the one being loaded.
    siege.weaponIndex += 1;
}

// Serves both the launch and the copies made by SplitWeapon. The projectile must already stand
// where it is to start.
void ReleaseProjectile(GameScreen& screen, const ProjectilePtr& projectile, double ximp, double yimp) {
    SimState& sim = screen.state().sim;
    engine::BodyDef def;
    def.myName = WEAPON_NAME;
    def.isBullet = true;
    if (const auto* fixtures = SimShapeTable(sim, ShapeTableId::Armory).fixtures(projectile->projectileKind->shape)) {
        def.fixtures = *fixtures;
    }
    projectile->body = sim.world->addBody(projectile, std::move(def));
    // Without a body there is no push and no listener; IsSplitPieceDone counts such a piece as
    // done.
    if (!projectile->body) return;
    sim.runBodies.push_back(projectile->body);
    // The projectile holds its body and the body holds this listener, so a strong pointer here
    // would close a ring and keep all of them alive.
    std::weak_ptr<Projectile> weak = projectile;
    projectile->body->setCollisionListener([&screen, weak](const engine::CollisionEvent& e) {
        if (const auto p = weak.lock()) OnWeaponCollision(screen, *p, e);
    });
    projectile->body->applyLinearImpulse(ximp, yimp);
    projectile->isHit = false;
}

// Scrolls first, then checks for an end, then handles splitting. Kinds that split skip the two
// plain endings, since their end is decided by CheckSplitWeaponTimer.
void MoveScreen(GameScreen& screen) {
    GameState& state = screen.state();
    SiegeState& siege = state.siege;
    const ProjectilePtr weapon = siege.currentWeapon;
    if (weapon) {
        ++weapon->flightFrames;
        auto& world = state.world.drawingScreen;
        const engine::Bounds b = state.world.terrainGroup->contentBounds();
        // Scrolling sideways needs the terrain to reach the screen's left edge and past its right
        // one, and stops for good reach once followX is at 910.
        if (siege.followX < kFollowLimitX && b.xMin <= 0 && b.xMax > screen.screenWidth() * state.camera.zoomFactor) {
            // The step is the weapon's movement since followX was last set, at most 20 either way.
            // From weapon 100, world 0 and followX 100, a move to 110 gives dx 10, world -10 and
            // followX 120. A move of 30 scrolls only 20, and the other 10 is not caught up,
            // because followX is set anew from the weapon's place.
            const double dx = std::clamp(weapon->x - world->x - siege.followX, -kFollowStep, kFollowStep);
            world->x -= dx;
            // The background moves half as far as the world, which makes it look more distant.
            state.world.backgroundGroup->x -= dx / 2;
            siege.followX = weapon->x - world->x;
        }
        if (siege.followY < kFollowLimitY && b.yMax > screen.screenHeight()) {
            double dy = weapon->y - world->y - siege.followY;
            // A step that would pull the terrain's top edge below the screen's top, or its bottom
            // edge above the screen's bottom, is dropped whole and not shortened.
            if (b.yMin - dy > 0) dy = 0;
            if (b.yMax - dy < screen.screenHeight()) dy = 0;
            world->y -= dy;
            state.world.backgroundGroup->y -= dy / 2;
        }
        // Set even when no scrolling took place, so a vertical movement that was held back is not
        // made up later.
        siege.followY = weapon->y - world->y;
        if (weapon->x > WEAPON_X_LIMIT && !siege.weaponSplits) {
            LogShotEnded(screen, SHOT_LEFT_WORLD);
            removeWeapon(screen);
            // removeWeapon has just dropped the weapon and this very listener, so nothing more may
            // be done with the shot in this frame.
            return;
        }
        if (!siege.weaponSplits && IsLost(*weapon)) {
            LogShotEnded(screen, SHOT_LOST);
            removeWeapon(screen);
            return;
        }
    }
    const ProjectilePtr current = siege.currentWeapon;
    if (current && siege.weaponSplits && !current->isSplit) {
        if (current->x >= state.scene.restrictLineX) {
            SplitWeapon(screen);
            // Keeps the rock from splitting again on the next frame, as it stays the current
            // weapon and is still past the line.
            current->isSplit = true;
        } else if (IsSplitPieceDone(*current) || IsLost(*current)) {
            // Come down before the line: no split check watches it yet.
            current->isSplit = true;
            // The rock is put on the list alone and checked at once. The check finds it done by
            // the same tests, removes it and ends the shot.
            siege.splitWeapons.push_back(current);
            CheckSplitWeaponTimer(screen);
        }
    }
}

// A null or already removed projectile is skipped, so a second call is harmless and shows no
// second poof. The caller's own pointers and lists stay as they are.
void RemoveProjectile(GameScreen& screen, const ProjectilePtr& projectile, bool poof) {
    if (!projectile || projectile->isRemoved()) return;
    if (poof) LoadPoof(screen.context(), screen.state().world, projectile->x, projectile->y);
    if (projectile->body) projectile->body->remove();
    projectile->removeSelf();
}

// May run inside the listener it removes, by way of MoveScreen and removeWeapon.
void StopFollowing(GameScreen& screen) {
    SiegeState& siege = screen.state().siege;
    if (siege.follow) screen.engine().frameListeners().remove(*siege.follow);
    siege.follow.reset();
}

void removeWeapon(GameScreen& screen) {
    GameState& state = screen.state();
    SiegeState& siege = state.siege;
    if (siege.weaponTimer) screen.engine().timers().cancel(*siege.weaponTimer);
    siege.weaponTimer.reset();
    // There may be no current weapon left, as when the split check has already removed the rock;
    // the rest of the ending still has to run.
    if (siege.currentWeapon) RemoveProjectile(screen, siege.currentWeapon, true);
    siege.currentWeapon = nullptr;
    StopFollowing(screen);
    siege.followX = siege.followY = 0;
    if (siege.siegeEngine) {
        siege.siegeEngine->setFrame(1);
        siege.siegeEngine->pause();
    }
    // shotEnding is also set by ReturnCameraAfter, so a weapon removed while that delay runs does
    // not start a second camera return.
    if (!state.sim.simStopped && !siege.shotEnding) {
        siege.shotEnding = true;
        ReturnCamera(screen);
    }
}

// World and background move separately but for the same time, and only the world's move reports
// completion, so AfterShot is called once.
void ReturnCamera(GameScreen& screen) {
    GameState& state = screen.state();
    SiegeState& siege = state.siege;
    const double dy = CampCameraOffset(screen);
    engine::TransitionSpec world;
    world.time = CAMERA_RETURN_MS;
    world.x = 0;
    world.y = -dy;
    world.onComplete = [&screen] {
        SiegeState& s = screen.state().siege;
        // Both ids are cleared before AfterShot, so that whatever it starts does not find finished
        // moves still marked as pending.
        s.returnWorld.reset();
        s.returnBackground.reset();
        screen.AfterShot();
    };
    siege.returnWorld = screen.levelScope().transitionTo(state.world.drawingScreen, std::move(world));
    engine::TransitionSpec background;
    background.time = CAMERA_RETURN_MS;
    background.x = SIM_BACKGROUND_X;
    background.y = -dy;
    siege.returnBackground = screen.levelScope().transitionTo(state.world.backgroundGroup, std::move(background));
}

void ReturnCameraAfter(GameScreen& screen, double delayMs) {
    SiegeState& siege = screen.state().siege;
    // Set now and not when the timer fires, so that the shot counts as ending throughout the
    // delay.
    siege.shotEnding = true;
    siege.returnTimer = screen.levelScope().performWithDelay(delayMs, [&screen] {
        screen.state().siege.returnTimer.reset();
        if (!screen.state().sim.simStopped) ReturnCamera(screen);
    });
}

// Leaves the projectiles where they are; taking them away is ClearWeapon's part. The still picture
// replaces the sprite again.
void StopAttack(GameScreen& screen) {
    SiegeState& siege = screen.state().siege;
    engine::Engine& engine = screen.engine();
    for (auto* timer : {&siege.weaponTimer, &siege.reloadTimer, &siege.returnTimer}) {
        if (*timer) engine.timers().cancel(**timer);
        timer->reset();
    }
    for (auto* move : {&siege.returnWorld, &siege.returnBackground}) {
        if (*move) engine.transitions().cancel(**move);
        move->reset();
    }
    StopFollowing(screen);
    LogShotEnded(screen, SHOT_STOPPED);
    if (siege.siegeEngine) {
        siege.siegeEngine->setFrame(1);
        siege.siegeEngine->pause();
        siege.siegeEngine->isVisible = false;
        siege.siegeEngineImg->isVisible = true;
    }
}

// Unlike removeWeapon, this shows no poofs and starts no camera return.
void ClearWeapon(GameScreen& screen) {
    SiegeState& siege = screen.state().siege;
    if (siege.weaponTimer) screen.engine().timers().cancel(*siege.weaponTimer);
    siege.weaponTimer.reset();
    for (const ProjectilePtr& mace : siege.stuckWeapons) RemoveProjectile(screen, mace, false);
    siege.splitWeapons.clear();
    siege.stuckWeapons.clear();
    siege.weaponIndex = 1;
    if (siege.siegeEngine) {
        siege.siegeEngine->setFrame(1);
        siege.siegeEngine->pause();
    }
    if (siege.currentWeapon) RemoveProjectile(screen, siege.currentWeapon, false);
    siege.currentWeapon = nullptr;
}

}  // namespace zorvath
