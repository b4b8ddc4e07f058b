#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/records/PieceRecord.h"

namespace zorvath {

// Readers of the saved record texts written by LevelManager. A record that breaks the grammar (a damaged
// disk: only the game writes these) is skipped as a whole; every well-formed one is kept.

// X "," Y.
std::optional<Point> MakeXY(std::string_view text);
// The history of one plank: entries HX "," HY "$" HVIS ":" HROT "_", then the closing ":#".
std::optional<std::vector<UndoEntry>> ParseForLineUndo(std::string_view history);
// One plank record, its closing "#" included.
std::optional<PieceRecord> ParseForLine1(std::string_view record);
// The "track" value: plank and column records.
std::vector<PieceRecord> ParseTrackData(std::string_view track);
// The "blocks" value: "@" and block records, each closed by "@".
std::vector<PieceRecord> ParseBlocksDataUndo(std::string_view blocks);
// The "undoids" value: ID ":" per stack entry, bottom first. A malformed item is skipped.
std::vector<int> ParseUndoIds(std::string_view undoids);

// The id a piece read back takes: its stored one, or the next new id when the record had none; raises
// `nextPieceId` above it, so that pieces placed later never share an id with a stored one.
int TakePieceId(std::optional<int> stored, int& nextPieceId);

}  // namespace zorvath
