/*
 * Moves the castle between the live scene and the store's boxes. Saving copies the pieces into
 * records with `RecordOf`, has LevelManager turn them into texts and writes these into an emptied
 * box inside a transaction. Loading runs the other way: the parsers give records, `BuildPieces`
 * creates the pieces, and only then are the counters settled or the undo stack filled, since both
 * work from the finished lists. `ConstructionParts` holds references, so loading changes the
 * caller's lists, stack, counters and next id directly.
 */
#include "game/records/SavedConstruction.h"

#include <cmath>

#include "game/pieces/PieceKinds.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "game/pieces/Blocks.h"
#include "game/pieces/Planks.h"
#include "game/records/LevelManager.h"
#include "game/records/RecordReader.h"

namespace zorvath {

namespace {

PieceRecord RecordOfPiece(const Piece& piece) {
    PieceRecord record;
    record.id = piece.id;
    record.x = piece.x;
    record.y = piece.y;
    record.visible = piece.isVisible;
    record.rotation = piece.rotation;
    record.lineType = piece.lineType;
    record.len = piece.len;
    record.undo = piece.undo;
    record.removed = piece.removed;
    return record;
}

// A missing key and a value of another type both read as empty text, from which the parsers make
// empty lists, so a box without these keys loads as no construction.
std::string TextValue(const engine::Box& box, const char* key) {
    const std::optional<engine::BoxValue> value = box.retrieve(key);
    const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? *text : std::string();
}

// Deleted and opened again, so that nothing of the previous record survives.
engine::Box FreshBox(engine::BoxStore& store, const std::string& name) {
    store.deleteBox(name);
    return store.openBox(name);
}

void ReportUnsaved(const std::string& name, bool saved) {
    if (!saved) engine::logError("The construction could not be saved into \"" + name + "\".");
}

// What is left of each kind is the level file's count less the pieces that stand, so that the pieces of a
// record skipped as damaged give their material back. A stored counter that says otherwise (damaged, larger
// than the budget, not a number) is not believed, and the log says so.
void SettleCounters(const ConstructionParts& castle, const engine::Box& box) {
    for (const PieceKind& kind : kPieceKinds) {
        // `kind.counter` is a member pointer, so one loop reaches each kind's own count in both
        // the budget and the open level.
        const int start = castle.initialMaterial.*kind.counter;
        if (start < 0) continue;  // not offered in this level
        int standing = 0;
        for (const auto* list : {&castle.world.lines, &castle.world.brickblocks}) {
            for (const PiecePtr& piece : *list) standing += piece->lineType == kind.lineType;
        }
        // With a budget of 10 and 4 pieces of this kind standing, 6 are left; a stored 7 is logged
        // and 6 is used.
        const int left = start - standing;
        const std::optional<engine::BoxValue> stored = box.retrieve(CounterKey(kind));
        // `BoxValue` equality compares the held type as well, so a text under this key counts as a
        // mismatch. A missing counter is not reported.
        if (stored && *stored != engine::BoxValue(double(left))) {
            engine::logError("The level record's \"" + CounterKey(kind) + "\" does not match the pieces that stand: " +
                             std::to_string(left) + " are left.");
        }
        (*castle.scene.levelData).*kind.counter = left;
    }
}

// The factories take only position, type, angle and length, so the id, history and visibility are
// set afterwards.
void Restore(int& nextPieceId, const PiecePtr& piece, const PieceRecord& record) {
    piece->id = TakePieceId(record.id, nextPieceId);
    piece->undo = record.undo;
    piece->isVisible = record.visible;
}

// The result points into `pieces` and stops being valid once that vector grows or is cleared. A
// piece without an id matches nothing.
const PiecePtr* FindById(const std::vector<PiecePtr>& pieces, int id) {
    for (const PiecePtr& piece : pieces) {
        if (piece->id == id) return &piece;
    }
    return nullptr;
}

nlohmann::json PieceJson(const PieceRecord& r) {
    nlohmann::json undo = nlohmann::json::array();
    for (const UndoEntry& e : r.undo) {
        undo.push_back({{"x", e.x},
                        {"y", e.y},
                        {"rotation", e.rotation ? nlohmann::json(*e.rotation) : nlohmann::json()},
                        {"visible", e.visible}});
    }
    nlohmann::json piece = {{"id", r.id ? nlohmann::json(*r.id) : nlohmann::json()},
                            {"x", r.x},
                            {"y", r.y},
                            {"visible", r.visible},
                            {"rotation", r.rotation},
                            {"lineType", int(r.lineType)},
                            {"undo", undo}};
    // Blocks are read back with a length of 0, so their objects have no "len".
    if (r.len > 0) piece["len"] = r.len;
    return piece;
}

nlohmann::json RecordJson(const engine::Box& box) {
    nlohmann::json track = nlohmann::json::array(), blocks = nlohmann::json::array();
    // The dump uses the same parsers as loading, so a record they skip is absent here too.
    for (const PieceRecord& r : ParseTrackData(TextValue(box, "track"))) track.push_back(PieceJson(r));
    for (const PieceRecord& r : ParseBlocksDataUndo(TextValue(box, "blocks"))) blocks.push_back(PieceJson(r));
    nlohmann::json record = {{"track", track}, {"blocks", blocks}, {"undoids", ParseUndoIds(TextValue(box, "undoids"))}};
    for (const PieceKind& kind : kPieceKinds) {
        const std::string key = CounterKey(kind);
        const std::optional<engine::BoxValue> value = box.retrieve(key);
        if (value && std::holds_alternative<double>(*value)) record[key] = std::get<double>(*value);
    }
    return record;
}

}  // namespace

ConstructionRecord RecordOf(const ConstructionParts& castle, bool withStack) {
    ConstructionRecord data;
    for (const PiecePtr& plank : castle.world.lines) data.lines.push_back(RecordOfPiece(*plank));
    for (const PiecePtr& block : castle.world.brickblocks) data.brickblocks.push_back(RecordOfPiece(*block));
    if (withStack) {
        // Set before the loop, so that an empty undo stack still counts as present and the
        // temporary record gets its fuller form.
        data.UndoStack.emplace();
        for (const PiecePtr& piece : castle.undoStack) {
            if (piece->id) data.UndoStack->push_back(*piece->id);
        }
    }
    return data;
}

void SaveLevelData(engine::BoxStore& store, const ConstructionParts& castle) {
    if (!castle.scene.levelData) return;
    const std::string name = LevelRecordName(castle.scene.currentLevel);
    // One transaction: a crash at any instant leaves the old record with its counters or the new one with its.
    ReportUnsaved(name, store.transaction([&] {
        engine::Box box = FreshBox(store, name);
        // If the texts are refused, the callback gives up before the counters.
        if (!LevelManager::SaveForUndo(box, RecordOf(castle, false))) return false;
        for (const PieceKind& kind : kPieceKinds) box.store(CounterKey(kind), double((*castle.scene.levelData).*kind.counter));
        return box.save();
    }));
}

void SaveForUndo(engine::BoxStore& store, const ConstructionParts& castle) {
    if (!castle.scene.levelData) return;
    const std::string name = TempRecordName(castle.scene.currentLevel);
    ReportUnsaved(name, store.transaction([&] {
        engine::Box box = FreshBox(store, name);
        return LevelManager::SaveForUndo(box, RecordOf(castle, true));
    }));
}

void SaveBothRecords(engine::BoxStore& store, const ConstructionParts& castle) {
    store.transaction([&store, &castle] {
        SaveForUndo(store, castle);
        SaveLevelData(store, castle);
        return true;
    });
}

void BuildPieces(const ConstructionParts& castle, std::string_view track, std::string_view blocks) {
    // Pieces are appended; nothing already in the lists is cleared. Blocks come before planks, so
    // blocks without a stored id draw new ids first.
    for (const PieceRecord& record : ParseBlocksDataUndo(blocks)) {
        PiecePtr block = CreateStone_MudBlock1(record.x, record.y, record.lineType, record.rotation);
        castle.world.blockLayer->insert(block);
        Restore(castle.nextPieceId, block, record);
        castle.world.brickblocks.push_back(block);
    }
    for (const PieceRecord& record : ParseTrackData(track)) {
        PiecePtr plank = CreateWood_Column(record.x, record.y, record.lineType, record.rotation, record.len);
        castle.world.plankLayer->insert(plank);
        Restore(castle.nextPieceId, plank, record);
        castle.world.lines.push_back(plank);
    }
}

void LoadLevelDataForUndo(engine::BoxStore& store, const ConstructionParts& castle, bool temporary) {
    // Cleared before the level check, so the stack is empty even when no level is open.
    castle.undoStack.clear();
    if (!castle.scene.levelData) return;
    const engine::Box box = store.openBox(temporary ? TempRecordName(castle.scene.currentLevel)
                                                                      : LevelRecordName(castle.scene.currentLevel));
    BuildPieces(castle, TextValue(box, "track"), TextValue(box, "blocks"));
    if (!temporary) {
        SettleCounters(castle, box);
        return;
    }
    // The ids go in bottom first, and one that appears twice is pushed twice. An id whose piece
    // was skipped as damaged finds nothing and drops out, while the rest keep their order.
    for (int id : ParseUndoIds(TextValue(box, "undoids"))) {
        const PiecePtr* piece = FindById(castle.world.lines, id);
        if (!piece) piece = FindById(castle.world.brickblocks, id);
        if (piece) castle.undoStack.push_back(*piece);
    }
}

void AddRecordsDump(engine::Scope& scope, std::weak_ptr<const SceneState> scene) {
    engine::BoxStore& store = scope.engine().store();
    // The weak pointer keeps the dump from holding a closed scene alive; once the scene is gone or
    // has no level the section is null. The store is captured by reference and has to outlive the
    // section.
    scope.addDumpSection("savedRecords", [&store, scene = std::move(scene)]() -> nlohmann::json {
        const auto s = scene.lock();
        if (!s || !s->levelData) return nullptr;
        const int level = s->currentLevel;
        return {{LevelRecordName(level), RecordJson(store.openBox(LevelRecordName(level)))},
                {TempRecordName(level), RecordJson(store.openBox(TempRecordName(level)))}};
    });
}

}  // namespace zorvath
