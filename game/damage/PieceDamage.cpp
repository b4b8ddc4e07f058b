#include "game/damage/PieceDamage.h"

#include <array>

#include "common/Tools.h"
#include "game/damage/ForceConstants.h"
#include "game/pieces/Blocks.h"

namespace zorvath {

namespace {

constexpr std::array<DamageRule, 7> kDamageRules{{
    {STONE_MODE, 30, GroundSound::OnGroundAboveFirstStep, STONE_FORCE_EXTREME, STONE_FORCE_2, STONE_FORCE_1, 3,
     "stone.mp3"},
    {MUD_MODE, 40, GroundSound::OnGround, BRICK_FORCE_EXTREME, std::nullopt, BRICK_FORCE_1, 2, "brick-break.mp3"},
    {ARCH_MODE, 60, GroundSound::OnGround, ARCH_FORCE_EXTREME, std::nullopt, ARCH_FORCE_1, 3, "large-stone.mp3"},
    {SPIRE_MODE, 60, GroundSound::OnGround, SPIRE_FORCE_EXTREME, std::nullopt, SPIRE_FORCE_1, 3,
     "large-stone.mp3"},
    {BARREL_MODE, 10, GroundSound::Never, BARREL_FORCE_EXTREME, std::nullopt, BARREL_FORCE_1, 3,
     "barrel-break.mp3"},
    {WOOD_MODE, 10, GroundSound::Never, WOOD_FORCE_EXTREME, std::nullopt, WOOD_FORCE_1, 2, "wood-snap.mp3"},
    {COLUMN_MODE, 20, GroundSound::Never, COLUMN_FORCE_EXTREME, std::nullopt, COLUMN_FORCE_1, 2, nullptr},
}};

bool PlaysGroundSound(const DamageRule& rule, double force, std::string_view other) {
    if (other != "ground") return false;
    switch (rule.groundSound) {
        case GroundSound::Never: return false;
        case GroundSound::OnGround: return true;
        case GroundSound::OnGroundAboveFirstStep: return force > rule.oneStepAbove;
    }
    return false;
}

}  // namespace

const DamageRule* FindDamageRule(int lineType) {
    for (const DamageRule& rule : kDamageRules) {
        if (rule.lineType == lineType) return &rule;
    }
    return nullptr;
}

PieceHit JudgePieceHit(int lineType, int index, double force, std::string_view other, bool stickyMace) {
    PieceHit hit;
    hit.index = index;
    const DamageRule* rule = FindDamageRule(lineType);
    if (rule == nullptr) return hit;
    // The mace's step comes first and waits for a qualifying hit to be shown.
    if (stickyMace && IsBlockType(lineType)) {
        hit.weld = true;
        ++hit.index;
    }
    if (!(force > rule->reactsAbove)) return hit;
    hit.reacted = true;
    hit.playGroundSound = PlaysGroundSound(*rule, force, other);
    if (force > rule->extremeAbove) {
        hit.index = rule->limit + 1;
    } else if (rule->twoStepsAbove && force > *rule->twoStepsAbove) {
        hit.index += 2;
    } else if (force > rule->oneStepAbove) {
        hit.index += 1;
    }
    hit.breaks = hit.index > rule->limit;
    if (hit.breaks) hit.breakSound = rule->breakSound;
    return hit;
}

bool FragmentBreaks(double force) { return force > FRAGMENT_FORCE; }

}  // namespace zorvath
