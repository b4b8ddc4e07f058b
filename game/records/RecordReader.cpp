/*
 * Reads the saved texts back into plain records, checking each field before it is used. The track
 * and blocks readers cut a text into records, `ParseHead` reads the part before "^" and
 * `ParseHistory` the entries after it. Failure travels up as an empty optional, and the outer
 * loops drop that one record and go on with the next. Nothing here touches the scene;
 * `TakePieceId` alone changes state, the caller's id counter.
 */
#include "game/records/RecordReader.h"

#include <string>

#include "game/pieces/PieceKinds.h"
#include "level/NumberText.h"

namespace zorvath {

namespace {

// Ids far below the int limit, so that the next new id never overflows.
constexpr int kLargestId = 1'000'000'000;

// Yields one part more than there are separators, so empty fields keep their place: "5::1" split
// at ":" gives "5", "" and "1", and an empty text gives one empty part. The parts are views into
// `text` and last only as long as its characters.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::optional<bool> ReadFlag(std::string_view text) {
    const std::optional<int> flag = readWholeNumber(text);
    // Numbers other than 0 and 1 are refused rather than read as true, so a 2 makes the whole
    // record malformed.
    if (!flag || (*flag != 0 && *flag != 1)) return std::nullopt;
    return *flag == 1;
}

// An empty field is a piece without an id; anything else must be a usable id.
std::optional<std::optional<int>> ReadId(std::string_view text) {
    // Filled in place: copying an empty inner value out makes GCC 12 warn falsely (-Wmaybe-uninitialized).
    std::optional<std::optional<int>> out;
    // The outer optional tells whether the field was well formed, the inner one whether it held an
    // id; `emplace()` here makes the outer one present and the inner one empty.
    if (text.empty()) {
        out.emplace();
        return out;
    }
    const std::optional<int> id = readWholeNumber(text);
    if (id && *id >= 1 && *id <= kLargestId) out.emplace(*id);
    return out;
}

// HX "," HY "$" HVIS ":" HROT; an empty HROT is an entry that leaves the angle alone.
std::optional<UndoEntry> ParseHistoryEntry(std::string_view text) {
    const std::size_t dollar = text.find('$');
    if (dollar == std::string_view::npos) return std::nullopt;
    const std::optional<Point> at = MakeXY(text.substr(0, dollar));
    const std::vector<std::string_view> fields = Split(text.substr(dollar + 1), ':');
    if (!at || fields.size() != 2) return std::nullopt;
    const std::optional<bool> visible = ReadFlag(fields[0]);
    if (!visible) return std::nullopt;
    UndoEntry entry{at->x, at->y, std::nullopt, *visible ? 1 : 0};
    if (!fields[1].empty()) {
        entry.rotation = readNumber(fields[1]);
        if (!entry.rotation) return std::nullopt;
    }
    return entry;
}

// History entries, each closed by `separator`; what follows the last one must be `end`.
std::optional<std::vector<UndoEntry>> ParseHistory(std::string_view text, char separator, std::string_view end) {
    std::vector<std::string_view> entries = Split(text, separator);
    // `Split` returns at least one part, so `back()` is valid. For planks "1,2$1:_:#" splits into
    // one entry and ":#"; an entry missing its separator would stay glued to the end and fail this
    // test.
    if (entries.back() != end) return std::nullopt;
    entries.pop_back();
    std::vector<UndoEntry> undo;
    for (std::string_view entryText : entries) {
        const std::optional<UndoEntry> entry = ParseHistoryEntry(entryText);
        if (!entry) return std::nullopt;
        undo.push_back(*entry);
    }
    return undo;
}

// X "," Y "$" ID ":" VIS ":" ROT ":" TYPE, and ":" LEN for a plank.
std::optional<PieceRecord> ParseHead(std::string_view text, bool withLength) {
    const std::size_t fieldCount = withLength ? 5 : 4;
    const std::size_t dollar = text.find('$');
    if (dollar == std::string_view::npos) return std::nullopt;
    const std::optional<Point> at = MakeXY(text.substr(0, dollar));
    const std::vector<std::string_view> fields = Split(text.substr(dollar + 1), ':');
    // The exact count has to be checked before the fields are indexed; it also refuses a plank
    // head without its length and a block head with one.
    if (!at || fields.size() != fieldCount) return std::nullopt;
    const std::optional<std::optional<int>> id = ReadId(fields[0]);
    const std::optional<bool> visible = ReadFlag(fields[1]);
    const std::optional<double> rotation = readNumber(fields[2]);
    const std::optional<int> number = readWholeNumber(fields[3]);
    const std::optional<PieceType> type = number ? PieceTypeNumbered(*number) : std::nullopt;
    if (!id || !visible || !rotation || !type) return std::nullopt;
    PieceRecord piece;
    piece.id = *id;
    piece.x = at->x;
    piece.y = at->y;
    piece.visible = *visible;
    piece.rotation = *rotation;
    piece.lineType = *type;
    if (withLength) {
        const std::optional<double> len = readNumber(fields[4]);
        if (!len || !IsPlankLength(*len)) return std::nullopt;
        piece.len = *len;
    }
    return piece;
}

}  // namespace

std::optional<Point> MakeXY(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::optional<double> x = readNumber(text.substr(0, comma));
    const std::optional<double> y = readNumber(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return Point{*x, *y};
}

std::optional<std::vector<UndoEntry>> ParseForLineUndo(std::string_view history) {
    return ParseHistory(history, '_', ":#");
}

std::optional<PieceRecord> ParseForLine1(std::string_view record) {
    const std::size_t caret = record.find('^');
    if (caret == std::string_view::npos) return std::nullopt;
    std::optional<PieceRecord> plank = ParseHead(record.substr(0, caret), true);
    // `ParseHead` does not tell planks from blocks by type, so a block type in the track text is
    // turned away here.
    if (!plank || !IsPlankType(plank->lineType)) return std::nullopt;
    std::optional<std::vector<UndoEntry>> undo = ParseForLineUndo(record.substr(caret + 1));
    if (!undo) return std::nullopt;
    plank->undo = std::move(*undo);
    return plank;
}

std::vector<PieceRecord> ParseTrackData(std::string_view track) {
    std::vector<PieceRecord> planks;
    // Each record runs up to and including its "#"; a tail without one is no record.
    for (std::size_t start = 0, end; (end = track.find('#', start)) != std::string_view::npos; start = end + 1) {
        if (std::optional<PieceRecord> plank = ParseForLine1(track.substr(start, end + 1 - start))) {
            planks.push_back(std::move(*plank));
        }
    }
    return planks;
}

std::vector<PieceRecord> ParseBlocksDataUndo(std::string_view blocks) {
    std::vector<PieceRecord> records;
    std::size_t start = blocks.find('@');
    if (start == std::string_view::npos) return records;
    // The "@" that ends one record is also the start of the next, hence `start = end`. Two in a
    // row enclose an empty record, which has no "^" and is skipped.
    for (std::size_t end; (end = blocks.find('@', start + 1)) != std::string_view::npos; start = end) {
        const std::string_view record = blocks.substr(start + 1, end - start - 1);
        const std::size_t caret = record.find('^');
        if (caret == std::string_view::npos) continue;
        std::optional<PieceRecord> block = ParseHead(record.substr(0, caret), false);
        if (!block || !IsBlockType(block->lineType)) continue;
        std::optional<std::vector<UndoEntry>> undo = ParseHistory(record.substr(caret + 1), '#', "");
        if (!undo) continue;
        block->undo = std::move(*undo);
        records.push_back(std::move(*block));
    }
    return records;
}

std::vector<int> ParseUndoIds(std::string_view undoids) {
    std::vector<int> ids;
    for (std::size_t start = 0, end; (end = undoids.find(':', start)) != std::string_view::npos; start = end + 1) {
        const std::optional<std::optional<int>> id = ReadId(undoids.substr(start, end - start));
        // An empty item passes `ReadId` as a piece without an id, so the inner optional is tested
        // too before it is dereferenced.
        if (id && *id) ids.push_back(**id);
    }
    return ids;
}

int TakePieceId(std::optional<int> stored, int& nextPieceId) {
    const int id = stored ? *stored : nextPieceId++;
    // With `nextPieceId` at 6, a stored 9 returns 9 and moves it to 10; a stored 3 then leaves it
    // at 10, and a record without an id takes 10 and moves it to 11.
    if (nextPieceId <= id) nextPieceId = id + 1;
    return id;
}

}  // namespace zorvath
