/*
 * Turns physics contact events into damage on pieces, fragments and figures. Piece and figure hits
 * pass a settling filter, then JudgePieceHit or JudgeCharacterHit works out the outcome from the
 * level, the force and the other body's name, and the handler stores the new level and shows it.
 * Breaking a piece hands its fragments to `sim.brokenPieces`, where OnPiecePostCollision takes
 * over. The marks `rem` and `isDead` are set at once, so later events of the same step see them
 * while the deferred removals wait.
 */
#include "game/damage/Collisions.h"

#include "game/pieces/PieceKinds.h"
#include "common/Sounds.h"
#include "engine/physics/CollisionForce.h"
#include "game/damage/CharacterDamage.h"
#include "game/damage/PieceDamage.h"
#include "game/editor/Poof.h"
#include "game/pieces/BrokenState.h"
#include "game/scene/AttackMarks.h"
#include "game/siege/Projectile.h"

namespace zorvath {

namespace {

// A body with no owner, or an owner of another class, gives null from the cast and so counts as no
// mace.
bool IsStickyMace(const engine::PhysicsBody& body) {
    const auto* projectile = dynamic_cast<const Projectile*>(body.owner().get());
    return projectile != nullptr && projectile->projectileKind->firstHit == ProjectileHit::Stick;
}

// Shows the picture of the current level, hides the others.
void ShowLevel(engine::Group& group, int index) {
    // Children are numbered from 1 like the levels, so level 2 shows child 2. A level above the
    // number of children hides them all.
    for (int i = 1; i <= group.numChildren(); ++i) group.child(i)->isVisible = i == index;
}

void Play(const DamageScene& scene, std::string_view sound) {
    if (!sound.empty()) PlaySound(scene.context.engine.audio(), scene.context.globals, std::string(sound));
}

// Removes a body's display object with it, after the step. The mark is set when the removal is asked for,
// so that every later event of the same step leaves it alone.
void RemoveLater(const DamageScene& scene, const engine::DisplayPtr& object, const engine::BodyPtr& body) {
    // The queued call holds weak pointers, so it neither keeps the objects alive nor touches one
    // destroyed before it runs.
    std::weak_ptr<engine::DisplayObject> weakObject = object;
    std::weak_ptr<engine::PhysicsBody> weakBody = body;
    scene.context.engine.defer([weakObject, weakBody] {
        if (const auto b = weakBody.lock()) b->remove();
        if (const auto o = weakObject.lock()) o->removeSelf();
    });
}

// Until the attack begins the castle settles: pieces built touching each other press on each other, a piece
// tips at its first frames. That is no damage; a blow is, whenever it comes.
bool Counts(const SimState& sim, const engine::PostCollisionEvent& event) {
    // A closing speed of exactly RESTING_SPEED still counts as resting. Once `damageCounts` is
    // set, even slow contacts go on to the damage rule.
    return sim.damageCounts || event.closingSpeed > engine::RESTING_SPEED;
}

void ApplyPieceHit(const DamageScene& scene, Piece& piece, const engine::PostCollisionEvent& event) {
    // A broken piece can still receive contacts before its removal. Without the `rem` test it
    // would break again and release its fragments twice.
    if (piece.rem || !Counts(scene.sim, event)) return;
    const bool mace = IsStickyMace(event.other);
    const PieceHit hit = JudgePieceHit(piece.lineType, piece.index, event.force, event.other.myName(), mace);
    // Level and weld are handled before the `reacted` test, because a mace's touch counts and
    // sticks even when its force is too weak to show.
    piece.index = hit.index;
    if (hit.weld) JoinSticky(scene, piece.body, event.other.shared_from_this());
    if (!hit.reacted) return;
    if (hit.playGroundSound) Play(scene, GROUND_SOUND);
    if (hit.breaks) {
        BreakPiece(scene, piece);
    } else {
        ShowLevel(piece, piece.index);
    }
}

}  // namespace

void OnBlockPostCollision(const DamageScene& scene, Piece& block, const engine::PostCollisionEvent& event) {
    ApplyPieceHit(scene, block, event);
}

void OnWoodCollision(const DamageScene& scene, Piece& line, const engine::PostCollisionEvent& event) {
    ApplyPieceHit(scene, line, event);
}

void BreakPiece(const DamageScene& scene, Piece& piece) {
    piece.rem = true;
    RemoveLater(scene, std::static_pointer_cast<engine::DisplayObject>(piece.shared_from_this()), piece.body);
    Play(scene, KindOf(piece.lineType).breakSound);
    const auto broken = piece.brokengrp;
    if (!broken) return;
    broken->isVisible = true;
    SimState& sim = scene.sim;
    // Stone blocks fall apart; the other kinds' fragments hold together until one of them goes.
    if (piece.lineType == PieceType::Stone && sim.world) {
        sim.world->removeJoint(broken->jnt1);
        sim.world->removeJoint(broken->jnt2);
    }
    const std::array images{broken->img1, broken->img2, broken->img3};
    // Image and body of a fragment share the same index. A fragment without a body is still listed
    // but gets no listener.
    for (std::size_t i = 0; i < images.size(); ++i) {
        sim.brokenPieces.push_back(std::make_shared<ReleasedFragment>(ReleasedFragment{images[i], broken->bodies[i]}));
        const std::weak_ptr<ReleasedFragment> fragment = sim.brokenPieces.back();
        if (broken->bodies[i]) {
            // The fragment holds its body and the body holds this listener, so a strong pointer
            // here would form a cycle that is never freed.
            broken->bodies[i]->setPostCollisionListener([scene, fragment](const engine::PostCollisionEvent& e) {
                if (const auto f = fragment.lock()) OnPiecePostCollision(scene, *f, e);
            });
        }
    }
}

void OnPiecePostCollision(const DamageScene& scene, ReleasedFragment& fragment, const engine::PostCollisionEvent& event) {
    // No settling filter applies here. A force of 7 leaves the fragment, 7.1 removes it.
    if (fragment.rem || !FragmentBreaks(event.force)) return;
    fragment.rem = true;
    LoadPoof(scene.context, scene.world, fragment.image->x, fragment.image->y);
    RemoveLater(scene, fragment.image, fragment.body);
}

void OnCharacterPostCollision(const DamageScene& scene, Figure& figure, const engine::PostCollisionEvent& event) {
        if (figure.pos >= scene.world.characters.size() || !Counts(scene.sim, event)) return;
    Character& record = scene.world.characters[figure.pos];
    const bool mace = IsStickyMace(event.other);
    const CharacterHit hit = JudgeCharacterHit(figure.index, event.force, event.other.myName(), record.isDead, mace);
    const int before = figure.index;
    figure.index = hit.index;
    // `pos` counts from 0 and HurtSound from 1, so the first figure passes 1.
    if (hit.hurtSound && figure.index != before) Play(scene, HurtSound(record.myName, figure.pos + 1));
    if (hit.dies) {
        // Set before the removal runs, so that a sensor contact later in the same step does not
        // make the figure fall twice.
        record.isDead = true;
        figure.rem = true;
        LoadPoof(scene.context, scene.world, figure.x, figure.y);
        ShowFall(scene.context, scene.world, scene.marks, record);
        RemoveLater(scene, record.figure, figure.body);
    } else if (hit.reacted) {
        // The cap keeps the third picture for a level past the limit.
        ShowLevel(figure, std::min(figure.index, CHARACTER_DAMAGE_LIMIT));
    }
    if (hit.weld) JoinSticky(scene, figure.body, event.other.shared_from_this());
}

void OnSensorCollision(const DamageScene& scene, const engine::CollisionEvent& event) {
    // Acts when the contact ends, so a figure still touching the sensor is left alone.
    if (event.phase != engine::CollisionEvent::Phase::Ended) return;
    auto* figure = dynamic_cast<Figure*>(event.other.owner().get());
        if (figure == nullptr || figure->pos >= scene.world.characters.size()) return;
    Character& record = scene.world.characters[figure->pos];
    if (record.isDead) return;
    record.isDead = true;
    figure->rem = true;
    ShowFall(scene.context, scene.world, scene.marks, record);
    RemoveLater(scene, record.figure, figure->body);
}

void JoinSticky(const DamageScene& scene, const engine::BodyPtr& first, const engine::BodyPtr& second) {
    std::weak_ptr<engine::PhysicsBody> a = first, b = second;
    scene.context.engine.defer([scene, a, b] {
        const auto bodyA = a.lock(), bodyB = b.lock();
        SimState& sim = scene.sim;
        // Either body may have been removed between the request and this call, so both are checked
        // again here.
        if (!bodyA || !bodyB || !bodyA->exists() || !bodyB->exists() || !sim.world) return;
        // Every touch of the mace before the weld asks for it (a mace meets a block with up to three fixtures).
        for (const engine::JointPtr& joint : sim.world->joints()) {
            const auto a = joint->bodyA(), b = joint->bodyB();
            // Both orders are compared, since an existing joint may name the two bodies the other
            // way round.
            if ((a == bodyA && b == bodyB) || (a == bodyB && b == bodyA)) return;
        }
        sim.world->weld(bodyA, bodyB, bodyA->position());
    });
}

}  // namespace zorvath
