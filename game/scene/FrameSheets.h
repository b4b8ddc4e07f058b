#pragma once

#include "engine/sprite/SpriteSheet.h"
#include "level/FrameTable.h"
#include "level/SpriteSheets.h"

namespace zorvath {

// A sprite sheet over a frame table's picture, with one sequence.
engine::SpriteSheetPtr SheetFromTable(const FrameTable& table, const SequenceDef& sequence);

}  // namespace zorvath
