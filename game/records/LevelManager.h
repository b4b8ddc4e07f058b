#pragma once

#include <string>

#include "engine/store/BoxStore.h"
#include "game/records/PieceRecord.h"

namespace zorvath::LevelManager {

int BoolToNumber(bool value);

// Shortest general notation with at most 14 significant digits: 105, 232.5, -45, 1e+20.
std::string RecordNumber(double value);

// The three text values of a record.
std::string TrackText(const ConstructionRecord& data);
std::string BlocksText(const ConstructionRecord& data);
std::string UndoIdsText(const ConstructionRecord& data);

// Writes "track", "blocks" and "undoids" into the box and saves it; false when the device refused.
bool SaveForUndo(engine::Box& box, const ConstructionRecord& data);

}  // namespace zorvath::LevelManager
