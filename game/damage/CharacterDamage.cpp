/*
 * Works out what one contact does to a figure and which hurt sound fits it. It changes nothing in
 * the game: the caller stores the returned level and acts on the flags.
 */
#include "game/damage/CharacterDamage.h"

#include <algorithm>

namespace zorvath {

namespace {

constexpr double kReactsAbove = 10;
constexpr double kDeadlyAbove = 250;
constexpr double kThreeStepsAbove = 100;
constexpr double kTwoStepsAbove = 70;
constexpr double kOneStepFromGroundOrStoneAbove = 30;
constexpr double kOneStepAbove = 15;
constexpr std::size_t kNobleSounds = 5;

}  // namespace

CharacterHit JudgeCharacterHit(int index, double force, std::string_view other, bool isDead, bool stickyMace) {
    CharacterHit hit;
    hit.index = index;
    if (isDead) return hit;
    if (force > kReactsAbove) {
        hit.reacted = true;
        const bool hardSurface = other == "ground" || other == "stone";
        if (force > kDeadlyAbove) {
            hit.index = CHARACTER_DAMAGE_LIMIT + 1;
        } else if (force > kThreeStepsAbove) {
            hit.index += 3;
        } else if (force > kTwoStepsAbove) {
            // At level 2 a force of 80 gives 4, past the limit of 3, so the figure dies.
            hit.index += 2;
        } else if (force > (hardSurface ? kOneStepFromGroundOrStoneAbove : kOneStepAbove)) {
            hit.index += 1;
        }
        hit.hurtSound = hit.index != index;
        hit.dies = hit.index > CHARACTER_DAMAGE_LIMIT;
    }
    // Comes after `dies` is set, so the mace's own step cannot kill: level 3 with force 5 becomes
    // 4, and the next hit above 10 is deadly.
    if (stickyMace && !hit.dies) {
        hit.weld = true;
        ++hit.index;
    }
    return hit;
}

std::string HurtSound(std::string_view myName, std::size_t position) {
    if (myName == "King") return "king-hurt.mp3";
    if (myName == "Queen") return "queen-hurt.mp3";
    // Position 0 gives sound 1 and position 8 gives sound 5.
    return "noble-" + std::to_string(std::clamp<std::size_t>(position, 1, kNobleSounds)) + "-hurt.mp3";
}

}  // namespace zorvath
