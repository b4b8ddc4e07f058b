/*
 * Works out the bomb's blast and applies it to everything in the attack. DetonateBomb ends the
 * shot, then visits stuck weapons, blocks, loose fragments, characters and planks in turn, finding
 * for each the push that its distance from the bomb gives. That one force both moves a body and
 * decides whether its owner is cracked, removed or killed. Removed pieces stay in their lists with
 * `rem` set, and the loops skip them by that flag. The bomb itself goes last, followed by the
 * delayed return of the camera.
 */
#include "game/siege/Bomb.h"

#include <cmath>

#include "game/pieces/PieceKinds.h"
#include "common/Sounds.h"
#include "game/editor/Poof.h"
#include "game/pieces/BrokenState.h"
#include "game/scene/AttackMarks.h"
#include "game/scene/Effects.h"
#include "game/scene/GameScreen.h"
#include "game/siege/Shot.h"
#include "game/siege/ShotLog.h"
#include "level/SpriteSheets.h"

namespace zorvath {

namespace {

// Beyond these forces a block is blown away, cracked, and a figure killed; a fragment goes above 7.
constexpr double kBlowAwayForce = 5000;
// As distances from the bomb, a force above 5000 means nearer than 100 units, and above 1000
// nearer than 180.
constexpr double kCrackForce = 1000;
constexpr double kFragmentForce = 7;

BlastPush PushOn(double bx, double by, const engine::DisplayObject& object) {
    return GetAngle_Force(bx, by, object.x, object.y);
}

void Push(const engine::BodyPtr& body, const BlastPush& push) {
    if (body) body->applyForce(push.force * std::cos(push.angle), push.force * std::sin(push.angle));
}

// Takes away the block, its body and the broken group's bodies, but leaves its entry in the castle
// list, which DetonateBomb is still walking when it calls this.
void RemoveBlock(GameScreen& screen, Piece& block) {
    LoadPoof(screen.context(), screen.state().world, block.x, block.y);
    if (block.brokengrp) {
        for (const engine::BodyPtr& body : block.brokengrp->bodies) {
            if (body) body->remove();
        }
        block.brokengrp->removeSelf();
    }
    if (block.body) block.body->remove();
    block.rem = true;
    block.removeSelf();
}

// Children are counted from 1, and only the one whose number equals `index` is shown, so `index`
// must be set before the call.
void ShowDamage(Piece& piece) {
    for (int i = 1; i <= piece.numChildren(); ++i) piece.child(i)->isVisible = i == piece.index;
}

}  // namespace

// At a distance of 50 the force is 150 / 200 * 10000 = 7500. At 300 the distance is taken as 199,
// which gives 50.
BlastPush GetAngle_Force(double x1, double y1, double x2, double y2) {
    const double d = std::hypot(x2 - x1, y2 - y1);
    const double within = d > BLAST_RADIUS ? BLAST_RADIUS - 1 : d;
    return {std::atan2(y2 - y1, x2 - x1), (BLAST_RADIUS - within) / BLAST_RADIUS * BLAST_MAX_FORCE};
}

void DetonateBomb(GameScreen& screen) {
    GameState& state = screen.state();
    SiegeState& siege = state.siege;
    const ProjectilePtr bomb = siege.currentWeapon;
    // The fuse may run out after the bomb has already gone; then there is no blast.
    if (!bomb || bomb->isRemoved()) return;
    const double bx = bomb->x, by = bomb->y;
    StopFollowing(screen);
    LogShotEnded(screen, SHOT_EXPLODED);
    PlaySound(screen.engine().audio(), screen.globals(), "explosion.mp3");
    LoadBlast(screen, bx, by);

    for (const ProjectilePtr& mace : siege.stuckWeapons) Push(mace->body, PushOn(bx, by, *mace));
    // In the order the bodies were made: which goes first decides what later bodies are made in its place.
    for (const PiecePtr& block : state.sim.castle) {
        if (!IsBlockType(block->lineType) || block->rem) continue;
        const BlastPush push = PushOn(bx, by, *block);
        Push(block->body, push);
        if (push.force > kBlowAwayForce) {
            RemoveBlock(screen, *block);
        } else if (push.force > kCrackForce) {
            // A crack moves the block one damage step on. With a limit of 3, a block at 2 goes to
            // 3 and shows that picture, while one at 3 goes to 4 and is removed.
            block->index += 1;
            if (block->index > KindOf(block->lineType).damage.limit) {
                RemoveBlock(screen, *block);
            } else {
                ShowDamage(*block);
            }
        }
    }
    for (const auto& released : state.sim.brokenPieces) {
        ReleasedFragment& fragment = *released;
        if (fragment.rem || fragment.image->isRemoved()) continue;
        if (PushOn(bx, by, *fragment.image).force > kFragmentForce) {
            LoadPoof(screen.context(), state.world, fragment.image->x, fragment.image->y);
            fragment.rem = true;
            if (fragment.body) fragment.body->remove();
            fragment.image->removeSelf();
        }
    }
    for (Character& character : state.world.characters) {
        if (character.isDead) continue;
        const BlastPush push = PushOn(bx, by, *character.figure);
        Push(character.figure->body, push);
        if (push.force > kBlowAwayForce) {
            LoadPoof(screen.context(), state.world, character.figure->x, character.figure->y);
            if (character.figure->body) character.figure->body->remove();
            character.figure->rem = true;
            character.figure->removeSelf();
            // Marks the character so that the check at the top of this loop passes over it in a
            // later blast.
            character.isDead = true;
            ShowFall(screen.context(), state.world, state.marks, character);
        }
    }
    // Planks are only pushed, however near they stand, and only after all blocks have been dealt
    // with.
    for (const PiecePtr& line : state.sim.castle) {
        if (IsPlankType(line->lineType) && !line->rem) Push(line->body, PushOn(bx, by, *line));
    }

    RemoveProjectile(screen, bomb, false);
    siege.currentWeapon = nullptr;
    ReturnCameraAfter(screen, BLAST_AFTER_MS);
}

void LoadBlast(GameScreen& screen, double x, double y) {
    // If no effect sprite is made there is nothing to scale, and the blast simply goes unseen.
    if (const engine::SpritePtr blast = PlayGridEffect(screen.context(), screen.state().world, EXPLOSION_SHEET, x, y)) blast->setScale(BLAST_SCALE);
}

}  // namespace zorvath
