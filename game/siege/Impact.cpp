/*
 * Turns a projectile's contacts into the end of its shot. The first contact that counts starts
 * what its kind calls for: a repeating speed check, sticking in place, or a fuse that leads to
 * DetonateBomb. The speed check, the delayed removal and the fuse all use the one `weaponTimer`,
 * so each must clear or cancel it before the next takes over.
 */
#include "game/siege/Impact.h"

#include <cmath>

#include "common/Sounds.h"
#include "game/scene/AttackMarks.h"
#include "game/scene/GameScreen.h"
#include "game/sim/BodyNames.h"
#include "game/siege/Bomb.h"
#include "game/siege/Shot.h"
#include "game/siege/ShotLog.h"
#include "game/siege/Split.h"

namespace zorvath {

namespace {

// Shows one picture and hides the rest; an index past the end hides them all.
void ShowPicture(Projectile& weapon, std::size_t shown) {
    for (std::size_t i = 0; i < weapon.images.size(); ++i) weapon.images[i]->isVisible = i == shown;
}

bool Tumbles(const Projectile& weapon) { return weapon.projectileKind->firstHit == ProjectileHit::Tumble; }

}  // namespace

// Landing and hitting are tracked apart: touching another weapon sets `isHit` and starts the
// kind's reaction, but `landed` waits for something else. A sensor counts for neither.
void OnWeaponCollision(GameScreen& screen, Projectile& weapon, const engine::CollisionEvent& event) {
    if (event.phase != engine::CollisionEvent::Phase::Began) return;
    SiegeState& siege = screen.state().siege;
    const std::string& other = event.other.myName();
    // Where it comes down: its first touch of the kingdom, not of the rock it split from.
    if (!weapon.landed && other != SENSOR_NAME && other != WEAPON_NAME) {
        weapon.landed = true;
        const engine::Point at = weapon.body ? weapon.body->position() : engine::Point{weapon.x, weapon.y};
        LogShotLanding(screen, at.x, at.y, other);
        ShowStrike(screen.context(), screen.state().world, screen.state().marks, at.x, at.y);
    }
    if (!weapon.isHit && other != SENSOR_NAME) {
        weapon.isHit = true;
        // Remembered so that further contacts in the same frame do not skip straight to the third
        // picture; that needs a later frame.
        weapon.hitFrame = screen.engine().frameNumber();
        switch (weapon.projectileKind->firstHit) {
        case ProjectileHit::None:
            break;
        case ProjectileHit::Tumble:
            ShowPicture(weapon, 1);
            // The final 0 makes the check repeat until it is cancelled.
            siege.weaponTimer = screen.levelScope().performWithDelay(
                SPEED_CHECK_MS, [&screen](int) { CheckWeaponSpeed(screen); }, 0);
            break;
        case ProjectileHit::Stick:
            PlaySound(screen.engine().audio(), screen.globals(), "mace-sticks-to-wall.mp3");
            StopFollowing(screen);
            LogShotEnded(screen, SHOT_STUCK);
            // The list takes shared ownership before currentWeapon lets go, so `weapon` stays
            // alive. DetonateBomb later pushes the weapons kept here.
            siege.stuckWeapons.push_back(std::static_pointer_cast<Projectile>(weapon.shared_from_this()));
            siege.currentWeapon = nullptr;
            ReturnCameraAfter(screen, MACE_HOLD_MS);
            break;
        case ProjectileHit::Fuse:
            // The callback drops its own id first, since a timer that has fired must not be
            // cancelled later. DetonateBomb then works on whatever currentWeapon is at that
            // moment.
            siege.weaponTimer = screen.levelScope().performWithDelay(BOMB_FUSE_MS, [&screen] {
                screen.state().siege.weaponTimer.reset();
                DetonateBomb(screen);
            });
            break;
        }
    } else if (weapon.isHit && Tumbles(weapon) && screen.engine().frameNumber() > weapon.hitFrame) {
        ShowPicture(weapon, 2);
    }
}

// Coming to rest needs both speed components below SLOW_SPEED, so a cow at the top of its arc that
// still moves sideways flies on. A shot that has lost its weapon or body is left alone.
void CheckWeaponSpeed(GameScreen& screen) {
    SiegeState& siege = screen.state().siege;
    const ProjectilePtr weapon = siege.currentWeapon;
    if (!weapon || !weapon->body) return;
    const engine::Point v = weapon->body->linearVelocity();
    const bool slow = std::abs(v.x) < SLOW_SPEED && std::abs(v.y) < SLOW_SPEED;
    if (slow || std::abs(v.y) > FAST_FALL) {
        LogShotEnded(screen, slow ? SHOT_CAME_TO_REST : SHOT_FELL_FAST);
        // The repeating check must stop before its id is overwritten; otherwise it would run on,
        // log the end again and keep putting off the removal.
        if (siege.weaponTimer) screen.engine().timers().cancel(*siege.weaponTimer);
        siege.weaponTimer = screen.levelScope().performWithDelay(SLOW_END_DELAY_MS, [&screen] {
            screen.state().siege.weaponTimer.reset();
            removeWeapon(screen);
        });
    }
}

}  // namespace zorvath
