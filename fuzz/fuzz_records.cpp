// Feeds mutated saved-record texts to the readers. Beyond crashes, sanitizer reports and hangs it stops
// on a piece the game could not build, or on a reading that changes when written and read again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/pieces/PieceKinds.h"
#include "game/records/LevelManager.h"
#include "game/records/RecordReader.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

void checkPiece(const zorvath::PieceRecord& piece, bool plank) {
    require(!piece.id || *piece.id >= 1);
    if (plank) {
        require(zorvath::IsPlankType(piece.lineType));
        require(piece.len == 105 || piece.len == 165 || piece.len == 225);
    } else {
        require(zorvath::IsBlockType(piece.lineType));
    }
    for (const zorvath::UndoEntry& entry : piece.undo) require(entry.visible == 0 || entry.visible == 1);
}

// Numbers lose digits beyond the fourteenth once; from then on writing and reading is the identity.
void checkStable(const zorvath::ConstructionRecord& read) {
    using namespace zorvath;
    const ConstructionRecord once{ParseTrackData(LevelManager::TrackText(read)),
                                  ParseBlocksDataUndo(LevelManager::BlocksText(read)),
                                  ParseUndoIds(LevelManager::UndoIdsText(read))};
    require(once.lines.size() == read.lines.size() && once.brickblocks.size() == read.brickblocks.size());
    require(once.UndoStack == read.UndoStack);
    require(ParseTrackData(LevelManager::TrackText(once)) == once.lines);
    require(ParseBlocksDataUndo(LevelManager::BlocksText(once)) == once.brickblocks);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zorvath::ConstructionRecord read{zorvath::ParseTrackData(text), zorvath::ParseBlocksDataUndo(text),
                                     zorvath::ParseUndoIds(text)};
    for (const zorvath::PieceRecord& plank : read.lines) checkPiece(plank, true);
    for (const zorvath::PieceRecord& block : read.brickblocks) checkPiece(block, false);
    for (int id : *read.UndoStack) require(id >= 1);
    checkStable(read);
    return 0;
}
