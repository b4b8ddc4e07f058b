#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "game/records/CastleFile.h"
#include "game/records/PieceRecord.h"
#include "level/Outcome.h"

// A castle as a short text that players pass on: the standing pieces of the level record, compressed, with
// the level number and a checksum, in base64url.
namespace zorvath {

// Far more than the code of any castle a level's budget allows; a longer text is refused unread.
inline constexpr std::size_t MAX_CASTLE_CODE_CHARS = 16384;

// The code of the castle's standing pieces, made on `level`. Ids and histories stay at home.
std::string MakeCastleCode(int level, const ConstructionRecord& castle);
// The castle a code made on `level` holds, as a castle file gives it; otherwise a message for the player
// saying what is wrong with the code. White space anywhere in it is ignored, as a chat's line breaks are.
// Whether the editor would have let the castle be built is judged once it stands (editor/CastleRules.h).
Outcome<SavedCastle> ReadCastleCode(std::string_view code, int level);

}  // namespace zorvath
