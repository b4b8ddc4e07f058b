/*
 * Turns a rock in flight into several pieces and watches them until none is left. SplitWeapon
 * makes the copies, lists them in splitWeapons behind the rock and starts a repeating check. That
 * check thins the list out and, once it is empty, ends the shot through removeWeapon.
 */
#include "game/siege/Split.h"

#include <cmath>

#include "game/editor/Poof.h"
#include "game/scene/GameScreen.h"
#include "game/siege/Shot.h"
#include "game/siege/ShotLog.h"

namespace zorvath {

namespace {

struct SplitRule {
    double firstDy;
    double nextDyFactor;  // each later copy's offset is the previous one times this
    double firstYimpFactor, firstYimpAdd;
    double laterYimpFactor, laterYimpAdd;
};

// A rock's copies alternate 20 above and below it; a big rock's spread twice as far each time.
constexpr SplitRule kRockSplit{-20, -1, 1, -1, 1, 6};
// With a split of 4 the copies start at -50, +100 and -200 from the rock.
constexpr SplitRule kBigrockSplit{-50, -2, 0.85, 0, 0.7, 0};

}  // namespace

void SplitWeapon(GameScreen& screen) {
    GameState& state = screen.state();
    SiegeState& siege = state.siege;
    const ProjectilePtr rock = siege.currentWeapon;
    if (!rock || rock->projectileKind->split == ProjectileSplit::None) return;
    const SplitRule& rule = rock->projectileKind->split == ProjectileSplit::Rock ? kRockSplit : kBigrockSplit;
    siege.splitWeapons.push_back(rock);
    if (rock->split > 1) LoadPoof(screen.context(), screen.state().world, rock->x, rock->y);
    double dy = rule.firstDy;
    // The rock counts as the first piece: a split of 3 makes two copies, a split of 1 none, though
    // the check still starts.
    for (int i = 1; i < rock->split; ++i) {
        ProjectilePtr copy = MakeProjectile(*rock->projectileKind);
        copy->x = rock->x;
        copy->y = rock->y + dy;
        state.world.characterLayer->insertAt(1, copy);
        const bool first = i == 1;
        // For a small rock with yimp -10 the first copy gets -11 and each later one -4.
        const double yimp = first ? rock->yimp * rule.firstYimpFactor + rule.firstYimpAdd
                                  : rock->yimp * rule.laterYimpFactor + rule.laterYimpAdd;
        // A copy gets a push derived from the launch values, not the speed the rock has by now.
        ReleaseProjectile(screen, copy, rock->ximp, yimp);
        siege.splitWeapons.push_back(copy);
        dy *= rule.nextDyFactor;
    }
    // The count of 0 repeats the check without end, until removeWeapon, StopAttack or ClearWeapon
    // cancels it.
    siege.weaponTimer = screen.levelScope().performWithDelay(
        SPLIT_CHECK_MS, [&screen](int) { CheckSplitWeaponTimer(screen); }, 0);
}

bool IsSplitPieceDone(const Projectile& piece) {
    if (piece.x > SPLIT_PIECE_X_LIMIT) return true;
    // Must come before the velocity is read, as a piece may have no body.
    if (!piece.body) return true;
    const engine::Point v = piece.body->linearVelocity();
    return (std::abs(v.x) < SLOW_SPEED && std::abs(v.y) < SLOW_SPEED) || std::abs(v.y) > SPLIT_PIECE_FAST_FALL;
}

void CheckSplitWeaponTimer(GameScreen& screen) {
    SiegeState& siege = screen.state().siege;
    std::vector<ProjectilePtr> watched;
    for (const ProjectilePtr& piece : siege.splitWeapons) {
        if (!IsSplitPieceDone(*piece) && !IsLost(*piece)) {
            watched.push_back(piece);
            continue;
        }
        // With no current weapon MoveScreen stops scrolling, though other pieces may still be
        // flying.
        if (piece == siege.currentWeapon) siege.currentWeapon = nullptr;
        RemoveProjectile(screen, piece, true);
    }
    siege.splitWeapons = std::move(watched);
    if (siege.splitWeapons.empty()) {
        LogShotEnded(screen, SHOT_PIECES_DONE);
        removeWeapon(screen);
    }
}

}  // namespace zorvath
