#include "game/records/CastleFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/pieces/PieceKinds.h"
#include "game/records/RecordReader.h"
#include "game/records/SavedConstruction.h"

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
        written = std::size_t(std::count(text.begin(), text.end(), '#'));
        read = ParseTrackData(text).size();
    } else if (key == "blocks") {
        if (text.empty() || text.front() != '@') return "\"blocks\" must start with \"@\"";
        written = std::size_t(std::count(text.begin(), text.end(), '@')) - 1;
        read = ParseBlocksDataUndo(text).size();
    } else {
        return {};
    }
    if (read == written) return {};
    return "\"" + key + "\" holds " + std::to_string(written) + " piece records, of which only " +
           std::to_string(read) + " can be read";
}

}  // namespace

Outcome<SavedCastle> ReadCastleFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return Outcome<SavedCastle>::failure("cannot read the castle " + path);
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    auto fail = [&](const std::string& why) { return Outcome<SavedCastle>::failure(path + ": " + why); };
    if (!json.is_object()) return fail("not a JSON object of the level record's keys");
    SavedCastle castle;
    for (const auto& [key, value] : json.items()) {
        if (key == "track" || key == "blocks" || key == "undoids") {
            if (!value.is_string()) return fail("\"" + key + "\" must be a text");
            const std::string problem = CheckReadable(key, value.get<std::string>());
            if (!problem.empty()) return fail(problem);
            castle[key] = value.get<std::string>();
        } else if (IsCounterKey(key)) {
            if (!value.is_number() || value.get<double>() != std::floor(value.get<double>())) {
                return fail("\"" + key + "\" must be a whole number");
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
        store.deleteBox(name);
        engine::Box box = store.openBox(name);
        for (const auto& [key, value] : castle) box.store(key, value);
        return box.save();
    });
}

}  // namespace zorvath
