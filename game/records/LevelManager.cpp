/*
 * Turns a construction's plain records into the three texts a box keeps and stores them there.
 * `SaveForUndo` calls the three text builders, and those for planks and blocks share `RecordHead`
 * and `AppendHistory`. Whether `UndoStack` is present, not whether it has entries, selects the
 * fuller form with hidden pieces and plank histories.
 */
#include "game/records/LevelManager.h"

#include <charconv>

namespace zorvath::LevelManager {

namespace {

// `entryEnd` closes each entry, the last one too: planks pass "_" because "#" already ends their
// record, blocks pass "#".
void AppendHistory(std::string& out, const std::vector<UndoEntry>& undo, const char* entryEnd) {
    for (const UndoEntry& entry : undo) {
        // An entry without an angle keeps an empty field, so that undo leaves the angle alone again.
        out += RecordNumber(entry.x) + "," + RecordNumber(entry.y) + "$" + std::to_string(entry.visible) + ":" +
               (entry.rotation ? RecordNumber(*entry.rotation) : std::string()) + entryEnd;
    }
}

// X "," Y "$" ID ":" VIS ":" ROT ":" TYPE; an absent id leaves its field empty.
std::string RecordHead(const PieceRecord& piece) {
    return RecordNumber(piece.x) + "," + RecordNumber(piece.y) + "$" + (piece.id ? std::to_string(*piece.id) : "") +
           ":" + std::to_string(BoolToNumber(piece.visible)) + ":" + RecordNumber(piece.rotation) + ":" +
           std::to_string(int(piece.lineType));
}

}  // namespace

int BoolToNumber(bool value) { return value ? 1 : 0; }

std::string RecordNumber(double value) {
    char text[32];
    // Locale-free, so a record written under any language reads back.
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 14).ptr;
    return std::string(text, end);
}

std::string TrackText(const ConstructionRecord& data) {
    const bool withStack = data.UndoStack.has_value();
    std::string out;
    for (const PieceRecord& plank : data.lines) {
        if (!withStack && !plank.visible) continue;
        out += RecordHead(plank) + ":" + RecordNumber(plank.len) + "^";
        // Without a stack the history stays empty and the record ends in "^:#", which still has
        // every delimiter the reader looks for.
        if (withStack) AppendHistory(out, plank.undo, "_");
        out += ":#";
    }
    return out;
}

std::string BlocksText(const ConstructionRecord& data) {
    const bool withStack = data.UndoStack.has_value();
    // The opening "@" is written even with no blocks; from then on each "@" closes one record and
    // opens the next.
    std::string out = "@";
    for (const PieceRecord& block : data.brickblocks) {
        if (block.removed || (!withStack && !block.visible)) continue;
        out += RecordHead(block) + "^";
        AppendHistory(out, block.undo, "#");
        out += "@";
    }
    return out;
}

std::string UndoIdsText(const ConstructionRecord& data) {
    std::string out;
    if (data.UndoStack) {
        for (int id : *data.UndoStack) out += std::to_string(id) + ":";
    }
    return out;
}

bool SaveForUndo(engine::Box& box, const ConstructionRecord& data) {
    box.store("track", TrackText(data));
    box.store("blocks", BlocksText(data));
    box.store("undoids", UndoIdsText(data));
    return box.save();
}

}  // namespace zorvath::LevelManager
