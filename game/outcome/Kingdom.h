#pragma once

#include <cstddef>
#include <vector>

#include "game/world/ScreenGroups.h"

namespace zorvath {

// Whether the kingdom still stands, with the list places of the King and the Queen (the last of each in
// `characters`, counted from 1; 0 when there is none).
struct KingdomStatus {
    bool stands = false;
    std::size_t king = 0;
    std::size_t queen = 0;
};

// The kingdom stands while a King or a Queen lives and fewer than three figures of any kind are dead.
KingdomStatus IsKing_QueenAlive(const std::vector<Character>& characters);

// The figure at a list place counted from 1 is there and alive.
bool IsAliveAt(const std::vector<Character>& characters, std::size_t place);

// The reason a fallen kingdom shows: both royals dead, or three of the kingdom dead.
const char* PillagedReason(const std::vector<Character>& characters);

}  // namespace zorvath
