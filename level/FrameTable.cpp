/*
 * Turns JSON descriptions of sprite sheets into FrameTable values, or into a failure whose message
 * starts with the name of the source. The text comes either from tables compiled into the game or
 * from a file in the assets folder, and both kinds go through parseFrameTable, which checks types,
 * ranges and sizes and stops at the first problem. A barbarian table read from a file must then
 * also match a fixed sheet name, untrimmed size and list of frame names.
 */
#include "level/FrameTable.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "level/EmbeddedTables.h"
#include "level/SpriteSheets.h"

namespace zorvath {

namespace {

using nlohmann::json;

// Numbers are gathered in `values` first, so `out` stays untouched on failure. Each must be a
// whole number from 0 to 65536, which keeps a later sum such as x + width well inside an int.
bool readRect(const json& frame, const char* key, FrameRect& out) {
    auto it = frame.find(key);
    if (it == frame.end() || !it->is_array() || it->size() != 4) return false;
    int values[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const json& v = (*it)[i];
        if (!v.is_number_integer()) return false;
        const long long n = v.get<long long>();
        if (n < 0 || n > 1 << 16) return false;
        values[i] = static_cast<int>(n);
    }
    out = {values[0], values[1], values[2], values[3]};
    return true;
}

// Takes only a JSON true or false; a 0, a 1 or a quoted "true" counts as missing.
bool readFlag(const json& frame, const char* key, bool& out) {
    auto it = frame.find(key);
    if (it == frame.end() || !it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

// Returns the problem, or an empty text when the frame is usable.
std::string readFrame(const json& in, const FrameTable& table, Frame& out) {
    if (!in.is_object()) return "is not an object";
    auto name = in.find("name");
    if (name == in.end() || !name->is_string()) return "has no text \"name\"";
    // Stored before the other checks so that a later problem can be reported with the frame's
    // name.
    out.name = name->get<std::string>();
    if (!readRect(in, "textureRect", out.textureRect)) return "has no \"textureRect\" [x, y, w, h]";
    if (!readRect(in, "spriteColorRect", out.spriteColorRect)) return "has no \"spriteColorRect\" [x, y, w, h]";
    if (!readFlag(in, "spriteTrimmed", out.spriteTrimmed)) return "has no flag \"spriteTrimmed\"";
    if (!readFlag(in, "textureRotated", out.textureRotated)) return "has no flag \"textureRotated\"";
    if (out.textureRotated) return "is stored turned, which the game does not draw";
    const FrameRect& t = out.textureRect;
    const FrameRect& c = out.spriteColorRect;
    if (t.width == 0 || t.height == 0) return "is empty";
    if (t.width != c.width || t.height != c.height) return "has pixels and colour box of different sizes";
    // In a frame 100 wide, x 60 with width 40 just fits and x 61 does not.
    if (c.x + c.width > table.spriteSourceWidth || c.y + c.height > table.spriteSourceHeight) {
        return "reaches outside its untrimmed size";
    }
    return {};
}

// Gives a label such as frame 3 ("a_3.png"), or plain frame 3 when the name could not be read.
std::string frameLabel(std::size_t index, const Frame& frame) {
    return "frame " + std::to_string(index) + (frame.name.empty() ? "" : " (\"" + frame.name + "\")");
}

}  // namespace

Outcome<FrameTable> parseFrameTable(std::string_view text, std::string_view source) {
    auto failure = [&](const std::string& what) {
        return Outcome<FrameTable>::failure(std::string(source) + ": " + what);
    };
    // The false turns exceptions off: malformed text comes back as a discarded value, which the
    // next line reports as a failure.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return failure("not a JSON object");

    FrameTable table;
    auto sheet = document.find("sheet");
    if (sheet == document.end() || !sheet->is_string()) return failure("no text \"sheet\"");
    table.sheet = sheet->get<std::string>();
    auto size = document.find("sourceSize");
    // The order matters: `||` stops at the first true test, so elements are read only once the
    // list is known to hold two whole numbers.
    if (size == document.end() || !size->is_array() || size->size() != 2 || !(*size)[0].is_number_integer() ||
        !(*size)[1].is_number_integer() || (*size)[0].get<long long>() <= 0 || (*size)[1].get<long long>() <= 0 ||
        (*size)[0].get<long long>() > 1 << 16 || (*size)[1].get<long long>() > 1 << 16) {
        return failure("no \"sourceSize\" [width, height]");
    }
    // Has to be set before the frames are read, because readFrame checks each colour box against
    // it.
    table.spriteSourceWidth = (*size)[0].get<int>();
    table.spriteSourceHeight = (*size)[1].get<int>();
    auto frames = document.find("frames");
    if (frames == document.end() || !frames->is_array() || frames->empty()) return failure("no list \"frames\"");
    for (const json& in : *frames) {
        Frame frame;
        std::string problem = readFrame(in, table, frame);
        // The count of frames already stored, plus one, is the number of the failing frame, so
        // numbering starts at 1.
        if (!problem.empty()) return failure(frameLabel(table.frames.size() + 1, frame) + " " + problem);
        table.frames.push_back(std::move(frame));
    }
    return table;
}

Outcome<FrameTable> loadFrameTable(FrameTableId id) {
    // Any id other than Barbarians selects the commander's table, so a new enumerator needs its
    // own case here.
    const std::string_view stem = id == FrameTableId::Barbarians ? "barbarians" : "commander";
    const std::string source = std::string(stem) + ".json";
    std::optional<std::string_view> text = embeddedTableText(stem);
    if (!text) return Outcome<FrameTable>::failure(source + ": not compiled into the game");
    return parseFrameTable(*text, source);
}

std::vector<std::string> barbarianFrameNames(std::string_view stem) {
    std::vector<std::string> names;
    for (int n = 1; n <= BARBARIAN_FRAME_COUNT; ++n) {
        names.push_back(std::string(stem) + "_" + std::to_string(n) + ".png");
    }
    // The names are built in numeric order and then sorted as text. A full stop sorts before the
    // digits, so _1.png comes before _10.png, and _2.png follows _19.png.
    std::sort(names.begin(), names.end());
    return names;
}

Outcome<FrameTable> loadBarbarianTable(const std::filesystem::path& assetsDir, std::string_view stem) {
    const std::filesystem::path path = assetsDir / (std::string(stem) + ".json");
    const std::string source = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) return Outcome<FrameTable>::failure(source + ": cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();

    Outcome<FrameTable> table = parseFrameTable(text.str(), source);
    // Returns the parser's own message, and must come before `value()` is used below.
    if (!table.ok()) return table;
    auto failure = [&](const std::string& what) { return Outcome<FrameTable>::failure(source + ": " + what); };
    const FrameTable& t = table.value();
    // Catches a table that was saved under another sheet's name.
    if (t.sheet != std::string(stem) + ".png") return failure("names the sheet \"" + t.sheet + "\"");
    if (t.spriteSourceWidth != BARBARIAN_SOURCE_WIDTH || t.spriteSourceHeight != BARBARIAN_SOURCE_HEIGHT) {
        return failure("frames are not " + std::to_string(BARBARIAN_SOURCE_WIDTH) + " x " +
                       std::to_string(BARBARIAN_SOURCE_HEIGHT));
    }
    const std::vector<std::string> expected = barbarianFrameNames(stem);
    // Equal counts are what make the index into `t.frames` valid in the loop below.
    if (t.frames.size() != expected.size()) {
        return failure("holds " + std::to_string(t.frames.size()) + " frames, not " + std::to_string(expected.size()));
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Frames are played by position, so the right names in another order are refused too.
        if (t.frames[i].name != expected[i]) {
            return failure("frame " + std::to_string(i + 1) + " is \"" + t.frames[i].name + "\", not \"" +
                           expected[i] + "\"");
        }
    }
    return table;
}

}  // namespace zorvath
