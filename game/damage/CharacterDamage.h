#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zorvath {

// A figure shows Norm, Slight and Extreme for levels 1 to 3 and dies past this.
constexpr int CHARACTER_DAMAGE_LIMIT = 3;

// What one post-collision does to a figure at damage level `index`.
struct CharacterHit {
    int index = 1;
    bool hurtSound = false;  // the level changed: play the figure's hurt sound
    bool dies = false;       // past the limit: mark it dead, poof, remove its group
    bool reacted = false;    // show the picture of the new level, unless it dies
    bool weld = false;       // a mace touched a living figure: weld them at the figure's centre
};

// `other` is the other body's name; a hit from the ground or a stone block must be harder to hurt.
// A mace's step comes after the rule and waits for the next qualifying hit to be shown.
CharacterHit JudgeCharacterHit(int index, double force, std::string_view other, bool isDead,
                               bool stickyMace = false);

// The King's or the Queen's hurt sound, or for nobles and guards the noble sound numbered by the figure's
// place in `characters` counted from 1, kept within 1 to 5.
std::string HurtSound(std::string_view myName, std::size_t position);

}  // namespace zorvath
