#pragma once

#include <string>

#include "game/pieces/PieceKinds.h"

// The names under which the store keeps a level's constructions, and the keys of their counters.
namespace zorvath {

std::string LevelRecordName(int level);
std::string TempRecordName(int level);
// A kind's counter in the level record; the rope counter is not kept.
std::string CounterKey(const PieceKind& kind);

}  // namespace zorvath
