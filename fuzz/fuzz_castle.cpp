// Feeds mutated castle files to their reader. Beyond crashes, sanitizer reports and hangs it stops on a castle
// taken with a piece the game cannot read back or could not simulate, or on a refusal without a usable message.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "game/records/CastleFile.h"
#include "game/records/RecordReader.h"
#include "level/LevelData.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

void checkPieces(const std::vector<zorvath::PieceRecord>& pieces) {
    for (const zorvath::PieceRecord& piece : pieces) {
        require(std::abs(piece.x) <= zorvath::MAX_WORLD_COORDINATE && std::abs(piece.y) <= zorvath::MAX_WORLD_COORDINATE);
        require(std::abs(piece.rotation) <= zorvath::MAX_PIECE_ROTATION_DEGREES);
        for (const zorvath::UndoEntry& entry : piece.undo) {
            require(std::abs(entry.x) <= zorvath::MAX_WORLD_COORDINATE && std::abs(entry.y) <= zorvath::MAX_WORLD_COORDINATE);
            require(!entry.rotation || std::abs(*entry.rotation) <= zorvath::MAX_PIECE_ROTATION_DEGREES);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const zorvath::Outcome<zorvath::SavedCastle> castle = zorvath::ReadCastleText(text, "fuzz.castle");
    if (!castle.ok()) {
        require(castle.error().starts_with("fuzz.castle: ") && castle.error().size() > 13);
        return 0;
    }
    for (const auto& [key, value] : castle.value()) {
        if (const double* count = std::get_if<double>(&value)) {
            require(key.starts_with("material:") && std::abs(*count) <= zorvath::MAX_MATERIAL_COUNT &&
                    *count == std::floor(*count));
            continue;
        }
        const std::string& record = std::get<std::string>(value);
        if (key == "track") checkPieces(zorvath::ParseTrackData(record));
        if (key == "blocks") checkPieces(zorvath::ParseBlocksDataUndo(record));
    }
    return 0;
}
