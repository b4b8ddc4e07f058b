#pragma once

#include <map>
#include <string>

#include "engine/store/BoxStore.h"
#include "level/Outcome.h"

// A construction kept in a file, as a level author keeps a reference castle beside its level: the level
// record "level<N>" as one JSON object of its keys, exactly as the dump shows that box under `store`:
// {"track": "...", "blocks": "@...@", "undoids": "", "material:wood": 2, ...}.
namespace zorvath {

using SavedCastle = std::map<std::string, engine::BoxValue>;

// Fails, saying why, on a file that is not such an object or holds a piece record the game cannot read.
Outcome<SavedCastle> ReadCastleFile(const std::string& path);

// Makes it the level's record in the store, so that loading the level builds it. False when the store
// refused.
bool StoreCastle(engine::BoxStore& store, int level, const SavedCastle& castle);

}  // namespace zorvath
