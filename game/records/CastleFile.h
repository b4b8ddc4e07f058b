#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "engine/store/BoxStore.h"
#include "level/Outcome.h"

// A construction kept in a file, as a level author keeps a reference castle beside its level: the level
// record "level<N>" as one JSON object of its keys, exactly as the dump shows that box under `store`:
// {"track": "...", "blocks": "@...@", "undoids": "", "material:wood": 2, ...}.
namespace zorvath {

using SavedCastle = std::map<std::string, engine::BoxValue>;

// A castle of the largest budget a level may give stays far below this.
inline constexpr std::size_t MAX_CASTLE_FILE_BYTES = 4 * 1024 * 1024;
// A piece turned this far has been turned round thousands of times; beyond it the angle loses its degrees in
// the physics engine's floats.
inline constexpr double MAX_PIECE_ROTATION_DEGREES = 1e6;

// Fails, saying why, on a file that is not such an object, holds a piece record the game cannot read or a
// number beyond what the game can simulate. Only a regular file is read.
Outcome<SavedCastle> ReadCastleFile(const std::string& path);
// The same over a castle file's text; `fileName` names it in messages.
Outcome<SavedCastle> ReadCastleText(std::string_view text, const std::string& fileName);

// What keeps the game from reading the "track" or "blocks" text of a record whole, or from simulating it;
// empty when nothing does.
std::string RecordTextProblem(const std::string& key, const std::string& text);

// Makes it the level's record in the store, so that loading the level builds it. False when the store
// refused.
bool StoreCastle(engine::BoxStore& store, int level, const SavedCastle& castle);

}  // namespace zorvath
