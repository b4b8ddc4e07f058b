#pragma once

#include <string_view>

#include "common/Tools.h"

namespace zorvath {

constexpr const char* GROUND_SOUND = "object-hits-ground.mp3";

// What one post-collision does to a piece at damage level `index`, by its kind's damage rule.
struct PieceHit {
    int index = 1;              // the new level (a mace's step is counted even when nothing else applies)
    bool reacted = false;       // the force passed the reaction threshold: show the level's picture or break
    bool playGroundSound = false;
    bool breaks = false;        // the level is past the limit
    std::string_view breakSound;  // empty while it does not break, and for a kind that breaks silently
    bool weld = false;          // a mace touched a block: weld them at the block's centre
};

// `other` is the other body's name; `stickyMace` says it is a mace, which only sticks to blocks.
PieceHit JudgePieceHit(PieceType type, int index, double force, std::string_view other, bool stickyMace = false);

// A released fragment vanishes at its first impact above this.
constexpr double FRAGMENT_FORCE = 7;
bool FragmentBreaks(double force);

}  // namespace zorvath
