#pragma once

#include <optional>
#include <string_view>

namespace zorvath {

// When a piece type makes the ground sound on a qualifying hit.
enum class GroundSound { Never, OnGround, OnGroundAboveFirstStep };

// How one piece type takes hits. Every comparison is strict: the force must exceed the value.
struct DamageRule {
    int lineType;
    double reactsAbove;            // lighter hits change nothing
    GroundSound groundSound;
    double extremeAbove;           // the level jumps past the limit: the piece breaks
    std::optional<double> twoStepsAbove;
    double oneStepAbove;
    int limit;                     // the last level the piece survives; one damage picture per level
    const char* breakSound;        // null: the piece breaks silently
};

// Null for a type that takes no damage.
const DamageRule* FindDamageRule(int lineType);

constexpr const char* GROUND_SOUND = "object-hits-ground.mp3";

// What one post-collision does to a piece at damage level `index`.
struct PieceHit {
    int index = 1;              // the new level (a mace's step is counted even when nothing else applies)
    bool reacted = false;       // the force passed the reaction threshold: show the level's picture or break
    bool playGroundSound = false;
    bool breaks = false;        // the level is past the limit
    const char* breakSound = nullptr;
    bool weld = false;          // a mace touched a block: weld them at the block's centre
};

// `other` is the other body's name; `stickyMace` says it is a mace, which only sticks to blocks.
PieceHit JudgePieceHit(int lineType, int index, double force, std::string_view other, bool stickyMace = false);

// A released fragment vanishes at its first impact above this.
constexpr double FRAGMENT_FORCE = 7;
bool FragmentBreaks(double force);

}  // namespace zorvath
