#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/runtime/Scope.h"
#include "engine/store/BoxStore.h"
#include "game/pieces/PieceKinds.h"
#include "game/records/ConstructionParts.h"
#include "game/records/PieceRecord.h"
#include "game/records/RecordNames.h"
#include "game/world/SceneState.h"

// The construction kept on the device: the level record "level<N>" (what stands and the material left) and
// the temporary record "temp_level<N>" (every piece with its history, and the undo stack) that carries the
// editor across a run of the simulation.
namespace zorvath {

// The castle's pieces as records; `withStack` adds the undo stack as ids.
ConstructionRecord RecordOf(const ConstructionParts& castle, bool withStack);

// Writes the level record, with the material counters.
void SaveLevelData(engine::BoxStore& store, const ConstructionParts& castle);
// Writes the temporary record, with the history and the stack.
void SaveForUndo(engine::BoxStore& store, const ConstructionParts& castle);
// The start of the simulation: the temporary record, then the level record, together or not at all.
void SaveBothRecords(engine::BoxStore& store, const ConstructionParts& castle);
// Adds the pieces of a record's "track" and "blocks" texts to `lines` and `brickblocks` and their layers.
void BuildPieces(const ConstructionParts& castle, std::string_view track, std::string_view blocks);
// Rebuilds `lines` and `brickblocks` from one record: from the level record also the counters, from the
// temporary record also the undo stack. The undo stack starts empty either way.
void LoadLevelDataForUndo(engine::BoxStore& store, const ConstructionParts& castle, bool temporary);

// The dump's "savedRecords" section: both records of the open level read back, what reopening the level
// or a stop of the simulation would rebuild.
void AddRecordsDump(engine::Scope& scope, std::weak_ptr<const SceneState> scene);

}  // namespace zorvath
