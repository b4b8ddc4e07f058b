/*
 * Decides what an impact does to a piece without changing the piece: the kind's damage rule turns
 * force and level into a PieceHit, which the caller applies.
 */
#include "game/damage/PieceDamage.h"

#include "game/pieces/PieceKinds.h"

namespace zorvath {

namespace {

bool PlaysGroundSound(const DamageRule& rule, double force, std::string_view other) {
    if (other != "ground") return false;
    switch (rule.groundSound) {
        case GroundSound::Never: return false;
        case GroundSound::OnGround: return true;
        case GroundSound::OnGroundAbovePlusOne: return force > rule.plusOne;
    }
    return false;
}

}  // namespace

PieceHit JudgePieceHit(PieceType type, int index, double force, std::string_view other, bool stickyMace) {
    PieceHit hit;
    hit.index = index;
    const PieceKind& kind = KindOf(type);
    const DamageRule& rule = kind.damage;
    // The mace's step comes first and waits for a qualifying hit to be shown.
    if (stickyMace && IsBlockType(type)) {
        hit.weld = true;
        ++hit.index;
    }
    // Thresholds are strict, so a force equal to one does not pass it.
    if (!(force > rule.reactsAbove)) return hit;
    hit.reacted = true;
    hit.playGroundSound = PlaysGroundSound(rule, force, other);
    if (force > rule.extreme) {
        // One past the limit breaks the piece whatever its level was. With a limit of 3, the level
        // becomes 4.
        hit.index = rule.limit + 1;
    } else if (rule.plusTwo > 0 && force > rule.plusTwo) {
        // A `plusTwo` of 0 switches this step off; without that test every positive force would
        // match it.
        hit.index += 2;
    } else if (force > rule.plusOne) {
        hit.index += 1;
    }
    hit.breaks = hit.index > rule.limit;
    if (hit.breaks) hit.breakSound = kind.breakSound;
    return hit;
}

bool FragmentBreaks(double force) { return force > FRAGMENT_FORCE; }

}  // namespace zorvath
