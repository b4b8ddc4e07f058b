/*
 * Checks a castle given as JSON and writes it to the store as a level's record. Reading goes from
 * file to text to single keys; the piece texts are parsed to prove that their records can be read
 * and their numbers stay in range, but the castle keeps the texts themselves, not the parsed
 * pieces. The first problem ends the reading with a message, and nothing reaches the store until
 * StoreCastle is called with the result.
 */
#include "game/records/CastleFile.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/RegularFile.h"
#include "game/pieces/PieceKinds.h"
#include "game/records/RecordReader.h"
#include "level/LevelData.h"
#include "game/records/RecordNames.h"

namespace zorvath {

namespace {

bool IsCounterKey(const std::string& key) {
    return std::any_of(kPieceKinds.begin(), kPieceKinds.end(),
                       [&](const PieceKind& kind) { return key == CounterKey(kind); });
}

// The reader skips a record it cannot read; a castle file must not lose pieces that way.
std::string CheckReadable(const std::string& key, const std::string& text) {
    std::size_t written = 0, read = 0;
    if (key == "track") {
        // One "#" is counted for each record, so the marks give the number of records the text
        // claims to hold.
        written = std::size_t(std::count(text.begin(), text.end(), '#'));
        read = ParseTrackData(text).size();
    } else if (key == "blocks") {
        if (text.empty() || text.front() != '@') return "\"blocks\" must start with \"@\"";
        // The marks stand around and between the records, one more than there are records: "@a@b@"
        // has three marks and two records, "@" alone has no record.
        written = std::size_t(std::count(text.begin(), text.end(), '@')) - 1;
        read = ParseBlocksDataUndo(text).size();
    } else {
        // Other keys, such as "undoids", are not checked for piece records and pass.
        return {};
    }
    if (read == written) return {};
    return "\"" + key + "\" holds " + std::to_string(written) + " piece records, of which only " +
           std::to_string(read) + " can be read";
}

// The JSON dump writes a number in short form, where std::to_string would give six decimals.
std::string OutOfRange(const std::string& what, double value, double limit) {
    return what + " " + nlohmann::json(value).dump() + " is outside the range the game can simulate, -" +
           nlohmann::json(limit).dump() + " to " + nlohmann::json(limit).dump();
}

// The first number of a piece, or of its history, that the game could not simulate.
std::string PieceRange(const PieceRecord& piece) {
    const std::string name = "piece " + (piece.id ? std::to_string(*piece.id) : std::string("without an id"));
    const auto place = [&](const std::string& where, double x, double y) -> std::string {
        if (std::abs(x) > MAX_WORLD_COORDINATE) return OutOfRange(name + where + ": x", x, MAX_WORLD_COORDINATE);
        if (std::abs(y) > MAX_WORLD_COORDINATE) return OutOfRange(name + where + ": y", y, MAX_WORLD_COORDINATE);
        return {};
    };
    // An angle of exactly 1000000 or -1000000 degrees still passes.
    const auto turn = [&](const std::string& where, double rotation) -> std::string {
        if (std::abs(rotation) <= MAX_PIECE_ROTATION_DEGREES) return {};
        return OutOfRange(name + where + ": rotation", rotation, MAX_PIECE_ROTATION_DEGREES);
    };
    if (std::string problem = place("", piece.x, piece.y); !problem.empty()) return problem;
    if (std::string problem = turn("", piece.rotation); !problem.empty()) return problem;
    for (std::size_t i = 0; i < piece.undo.size(); ++i) {
        const UndoEntry& entry = piece.undo[i];
        // Messages number the entries from 1, the oldest being the first.
        const std::string where = ", history entry " + std::to_string(i + 1);
        if (std::string problem = place(where, entry.x, entry.y); !problem.empty()) return problem;
        // An edit that left the angle alone has none to check; 0 stands in and passes.
        if (std::string problem = turn(where, entry.rotation.value_or(0)); !problem.empty()) return problem;
    }
    return {};
}

std::string CheckRange(const std::string& key, const std::string& text) {
    std::vector<PieceRecord> pieces;
    if (key == "track") pieces = ParseTrackData(text);
    if (key == "blocks") pieces = ParseBlocksDataUndo(text);
    for (const PieceRecord& piece : pieces) {
        if (std::string problem = PieceRange(piece); !problem.empty()) return "\"" + key + "\": " + problem;
    }
    return {};
}

}  // namespace

// Readability comes first, because the range check sees only the records the parser returned.
std::string RecordTextProblem(const std::string& key, const std::string& text) {
    std::string problem = CheckReadable(key, text);
    return problem.empty() ? CheckRange(key, text) : problem;
}

Outcome<SavedCastle> ReadCastleFile(const std::string& path) {
    const engine::FileText file = engine::readRegularFile(path, MAX_CASTLE_FILE_BYTES, "the castle");
    if (!file.ok()) return Outcome<SavedCastle>::failure(file.error);
    return ReadCastleText(file.text, path);
}

Outcome<SavedCastle> ReadCastleText(std::string_view text, const std::string& fileName) {
    // With exceptions off, malformed JSON gives a discarded value, which is no object and so fails
    // at the test below.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    auto fail = [&](const std::string& why) { return Outcome<SavedCastle>::failure(fileName + ": " + why); };
    if (!json.is_object()) return fail("not a JSON object of the level record's keys");
    SavedCastle castle;
    // No key is required: an empty object gives an empty castle.
    for (const auto& [key, value] : json.items()) {
        if (key == "track" || key == "blocks" || key == "undoids") {
            if (!value.is_string()) return fail("\"" + key + "\" must be a text");
            const std::string problem = RecordTextProblem(key, value.get<std::string>());
            if (!problem.empty()) return fail(problem);
            castle[key] = value.get<std::string>();
        } else if (IsCounterKey(key)) {
            // A whole number may be written 2 or 2.0; 2.5 differs from its floor, 2, and fails.
            // Negative counts pass, down to the limit below.
            if (!value.is_number() || value.get<double>() != std::floor(value.get<double>())) {
                return fail("\"" + key + "\" must be a whole number");
            }
            if (std::abs(value.get<double>()) > MAX_MATERIAL_COUNT) {
                return fail("\"" + key + "\" is " + value.dump() + ", not between -" + std::to_string(MAX_MATERIAL_COUNT) +
                            " and " + std::to_string(MAX_MATERIAL_COUNT));
            }
            castle[key] = value.get<double>();
        } else {
            return fail("\"" + key + "\" is no key of a level record");
        }
    }
    return castle;
}

bool StoreCastle(engine::BoxStore& store, int level, const SavedCastle& castle) {
    const std::string name = LevelRecordName(level);
    return store.transaction([&] {
        // Dropping the old box first keeps its leftovers, such as a counter the new castle does
        // not name, out of the new record; deleting and writing share one transaction.
        store.deleteBox(name);
        engine::Box box = store.openBox(name);
        for (const auto& [key, value] : castle) box.store(key, value);
        return box.save();
    });
}

}  // namespace zorvath
