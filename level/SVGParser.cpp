/*
 * Turns a level's XML into a LevelData record, or stops at the first problem with a message that
 * names the file. readLevel matches the ids of the root's children against a table of groups and
 * passes each group's own children to the reader listed there; store then puts the result in the
 * record or hands the message back. The readers check form and range as they go, so a finished
 * record keeps the bounds set in LevelData.h. Whether a group is missing or empty is judged after
 * the walk, because a later group of the same id replaces an earlier one.
 */
#include "level/SVGParser.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "level/NumberText.h"
#include "level/ProjectileKinds.h"

namespace zorvath::SVGParser {

using engine::XmlDocument;
using engine::XmlElement;
using nlohmann::json;

namespace {

using Problem = std::optional<std::string>;

// Messages quote what the author wrote, cut short so that a runaway attribute stays readable.
// Appended rather than "literal" + string: GCC 12 warns falsely (-Wrestrict) about the latter.
std::string inQuotes(std::string_view text) {
    // A text of exactly 40 characters is quoted whole; one of 41 loses its last character and ends
    // in dots inside the quotes.
    constexpr std::size_t limit = 40;
    std::string out = "\"";
    out += text.substr(0, limit);
    out += text.size() <= limit ? "\"" : "...\"";
    return out;
}

std::string describe(const XmlElement& element) {
    std::string out = "<";
    out += element.name();
    if (std::optional<std::string> id = element.attribute("id")) {
        out += " id=";
        out += inQuotes(*id);
    }
    return out + "> at line " + std::to_string(element.line());
}

template <typename T>
Outcome<T> fault(const XmlElement& element, const std::string& what) {
    return Outcome<T>::failure(describe(element) + ": " + what);
}

std::string outOfRange(const std::string& what, std::string_view text, double limit) {
    // Printed without a fraction, so the message is exact only for whole limits: 10000 reads
    // "-10000 to 10000".
    const std::string bound = std::to_string(static_cast<long>(limit));
    return what + " " + inQuotes(text) + " is outside the range the game can simulate, -" + bound + " to " + bound;
}

// A number within [-limit, limit].
Outcome<double> numberAttribute(const XmlElement& element, std::string_view name, double limit) {
    std::optional<std::string> text = element.attribute(name);
    const std::string what = "attribute \"" + std::string(name) + "\"";
    if (!text) return fault<double>(element, what + " is missing");
    std::optional<double> value = readNumber(*text);
    if (!value) return fault<double>(element, what + " is not a number: " + inQuotes(*text));
    // The comparison alone is enough because readNumber has already turned away nan and inf; a nan
    // would compare false here and pass.
    if (std::abs(*value) > limit) return fault<double>(element, outOfRange(what, *text, limit));
    return *value;
}

template <typename T>
Outcome<T> tooMany(const std::vector<XmlElement>& elements, std::size_t limit, const std::string& what) {
    // The element at index limit is the first one too many, so the message points at it. The
    // caller must have found more than limit elements, or the index is out of bounds.
    return fault<T>(elements[limit], "more than " + std::to_string(limit) + " " + what + " in the group");
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Where the next pair lies: from its first character up to the space that ends it.
struct PairSpan {
    std::size_t begin;
    std::size_t space;
};

// Looks for a digit, with or without a minus, then the next comma, then a number start right after
// it, then a space. In "M10,20 " the M is skipped and the span runs from 1 to the space at 6. What
// stands between these marks is not checked: "1x,2 " is found as a pair and refused later by
// MakeXY. A pair with no space after it is not found.
std::optional<PairSpan> findPair(std::string_view text, std::size_t from) {
    const std::size_t n = text.size();
    // Moves its argument past a minus, which is why the caller passes a copy: the span must still
    // begin at the sign.
    auto numberStartsAt = [&](std::size_t& at) {
        if (at < n && text[at] == '-') ++at;
        return at < n && isDigit(text[at]);
    };
    std::size_t start = from;
    while (start < n) {
        std::size_t x = start;
        if (!numberStartsAt(x)) {
            ++start;
            continue;
        }
        std::size_t comma = text.find(',', x);
        // Without a comma ahead no later start can make a pair either, so the search ends.
        if (comma == std::string_view::npos) return std::nullopt;
        std::size_t y = comma + 1;
        if (!numberStartsAt(y)) {
            // Every start before this comma would reach it and fail the same way.
            start = comma + 1;
            continue;
        }
        std::size_t space = text.find(' ', y);
        if (space == std::string_view::npos) return std::nullopt;
        return PairSpan{start, space};
    }
    return std::nullopt;
}

// A filled Problem means failure and an empty one success. The field is touched on success only,
// and then replaced as a whole rather than added to.
template <typename T, typename Field>
Problem store(Outcome<T>&& outcome, Field& field) {
    if (!outcome.ok()) return outcome.error();
    field = std::move(outcome).value();
    return std::nullopt;
}

using Elements = std::vector<XmlElement>;

// What readLevel needs to know about one group id: required asks that the group occurs,
// needsAnElement that the one finally used has a child.
struct GroupReader {
    std::string_view id;
    bool required;
    bool needsAnElement;
    Problem (*read)(const Elements&, LevelData&);
};

// The order decides which missing or empty group is reported first, not the order of reading,
// which follows the file. Ground and material must occur but may be empty, giving no polygons and
// counts of -1. Noble and soldier may be left out, and their lists then stay absent.
constexpr std::array<GroupReader, 8> GROUP_READERS{{
    {"ground", true, false,
     [](const Elements& e, LevelData& r) { return store(ParseforGround(e), r.grounds); }},
    {"material", true, false,
     [](const Elements& e, LevelData& r) {
         // The counts are the base part of the record, so the cast replaces all eight together: a
         // second material group resets to -1 whatever it does not name.
         return store(ParseForMaterial(e), static_cast<MaterialCounts&>(r));
     }},
    {"king", true, true, [](const Elements& e, LevelData& r) { return store(ParseForCharacter(e), r.king); }},
    {"queen", true, true, [](const Elements& e, LevelData& r) { return store(ParseForCharacter(e), r.queen); }},
    {"noble", false, false, [](const Elements& e, LevelData& r) { return store(ParseForCharacter(e), r.noble); }},
    {"soldier", false, false,
     [](const Elements& e, LevelData& r) { return store(ParseForCharacter(e), r.soldier); }},
    {"barbarian", true, true,
     [](const Elements& e, LevelData& r) { return store(ParseForCharacter(e), r.barbarian); }},
    {"armory", true, true, [](const Elements& e, LevelData& r) { return store(ParseForArmory(e), r.armory); }},
}};

Outcome<LevelData> readLevel(const XmlDocument& document, std::string_view fileName) {
    auto failure = [&](const std::string& what) {
        return Outcome<LevelData>::failure(std::string(fileName) + ": " + what);
    };
    // Comes before any use of the root, which is there to be read only if the document was parsed.
    if (!document.ok()) return failure(document.error());

    LevelData record;
    // The group that gave each field its final value: a later group of the same id replaces it.
    std::array<std::optional<XmlElement>, GROUP_READERS.size()> source;
    // Looks at the root's direct children, so a group nested deeper is not found. Children without
    // an id, or with an id the table lacks, are passed over.
    for (const XmlElement& child : document.root().children()) {
        std::optional<std::string> id = child.attribute("id");
        if (!id) continue;
        for (std::size_t g = 0; g < GROUP_READERS.size(); ++g) {
            if (GROUP_READERS[g].id != *id) continue;
            // A faulty group fails the file at once, even if a later group of the same id would
            // have replaced it.
            if (Problem problem = GROUP_READERS[g].read(child.children(), record)) {
                return failure("group \"" + *id + "\": " + *problem);
            }
            source[g] = child;
        }
    }
    // Judged on the last group of each id: a filled king group followed by an empty one is
    // reported as empty.
    for (std::size_t g = 0; g < GROUP_READERS.size(); ++g) {
        const GroupReader& group = GROUP_READERS[g];
        const std::string name(group.id);
        if (group.required && !source[g]) return failure("the group \"" + name + "\" is missing");
        if (group.needsAnElement && source[g] && source[g]->children().empty()) {
            return failure(describe(*source[g]) + ": the group \"" + name +
                           "\" is empty; it needs at least one element");
        }
    }
    return record;
}

}  // namespace

Outcome<LevelData> parseSVG(const std::string& path) {
    // Messages carry the bare file name, without its folders.
    return readLevel(XmlDocument::parseFile(path, LEVEL_FILE_LIMITS), std::filesystem::path(path).filename().string());
}

Outcome<LevelData> parseSVGText(std::string_view text, std::string_view fileName) {
    return readLevel(XmlDocument::parseText(text, LEVEL_FILE_LIMITS), fileName);
}

// Splits at the first comma, so "3,-4.5" gives x 3 and y -4.5, while "1,2,3" leaves "2,3" for y
// and fails as no number. The range is not checked here; ParseforGround does that.
Outcome<LevelPoint> MakeXY(std::string_view pair) {
    const std::size_t comma = pair.find(',');
    if (comma == std::string_view::npos) {
        return Outcome<LevelPoint>::failure("pair " + inQuotes(pair) + " has no comma");
    }
    const std::string_view xText = pair.substr(0, comma);
    const std::string_view yText = pair.substr(comma + 1);
    auto noNumber = [&](const char* axis, std::string_view text) {
        return Outcome<LevelPoint>::failure("pair " + inQuotes(pair) + ": " + axis + " " + inQuotes(text) +
                                            " is not a number");
    };
    std::optional<double> x = readNumber(xText);
    if (!x) return noNumber("x", xText);
    std::optional<double> y = readNumber(yText);
    if (!y) return noNumber("y", yText);
    return LevelPoint{*x, *y};
}

// In "0,0 10,0 10,5 " the pairs end at the spaces 3, 8 and 13, and each search starts one past the
// last space. A text without any pair gives an empty list rather than a failure, so the caller has
// to decide what that means. One malformed pair fails the whole text.
Outcome<std::vector<LevelPoint>> ParsePoints(std::string_view text) {
    std::vector<LevelPoint> points;
    std::size_t from = 0;
    while (std::optional<PairSpan> pair = findPair(text, from)) {
        Outcome<LevelPoint> xy = MakeXY(text.substr(pair->begin, pair->space - pair->begin));
        if (!xy.ok()) return Outcome<std::vector<LevelPoint>>::failure(xy.error());
        points.push_back(xy.value());
        from = pair->space + 1;
    }
    return points;
}

Outcome<std::vector<GroundPolygon>> ParseforGround(const std::vector<XmlElement>& elements) {
    using Result = Outcome<std::vector<GroundPolygon>>;
    std::vector<GroundPolygon> grounds;
    // Runs over all polygons of the group, since the limit is on their sum.
    std::size_t pointCount = 0;
    for (const XmlElement& element : elements) {
        std::optional<std::string> text = element.attribute("points");
        if (!text) return fault<std::vector<GroundPolygon>>(element, "attribute \"points\" is missing");
        Outcome<std::vector<LevelPoint>> points = ParsePoints(*text);
        if (!points.ok()) return fault<std::vector<GroundPolygon>>(element, "points: " + points.error());
        // The box below starts from the first point, so an empty list must not get past here.
        if (points.value().empty()) {
            return fault<std::vector<GroundPolygon>>(
                element, "points " + inQuotes(*text) + " hold no \"x,y\" pair followed by a space");
        }
        for (const LevelPoint& p : points.value()) {
            if (std::abs(p.x) > MAX_WORLD_COORDINATE || std::abs(p.y) > MAX_WORLD_COORDINATE) {
                // The numbers go through json because its dump is short: 10001.5 stays "10001.5",
                // where std::to_string would write "10001.500000".
                return fault<std::vector<GroundPolygon>>(
                    element, outOfRange("point", json(p.x).dump() + "," + json(p.y).dump(), MAX_WORLD_COORDINATE));
            }
        }
        // Counted before the closing copy is added, which makes it the number of edges too: a
        // triangle counts 3 and is stored as 4 points.
        pointCount += points.value().size();
        if (pointCount > MAX_GROUND_POINTS) {
            return fault<std::vector<GroundPolygon>>(
                element, "the ground polygons hold more than " + std::to_string(MAX_GROUND_POINTS) + " points");
        }
        GroundPolygon polygon;
        polygon.points = std::move(points).value();
        const LevelPoint& first = polygon.points.front();
        // Starting from the first point keeps the origin out of the box; from the default zeros, a
        // polygon between x 100 and 200 would get 0 as its left side.
        polygon.left = polygon.right = first.x;
        polygon.top = polygon.bottom = first.y;
        for (const LevelPoint& p : polygon.points) {
            polygon.left = std::min(polygon.left, p.x);
            polygon.right = std::max(polygon.right, p.x);
            polygon.top = std::min(polygon.top, p.y);
            polygon.bottom = std::max(polygon.bottom, p.y);
        }
        // The argument refers into the vector it is added to. push_back copes with that even when
        // the storage moves, but the reference may dangle afterwards and must not be used again.
        polygon.points.push_back(first);
        grounds.push_back(std::move(polygon));
    }
    return Result(std::move(grounds));
}

// An item's count is the text of its first child that has any. Items with an unknown id are
// skipped, and one without text leaves its counter as it was, at -1 unless an earlier item set it.
Outcome<MaterialCounts> ParseForMaterial(const std::vector<XmlElement>& items) {
    MaterialCounts counts;
    for (const XmlElement& item : items) {
        std::optional<std::string> id = item.attribute("id");
        if (!id) continue;
        const MaterialCounter* counter = nullptr;
        for (const MaterialCounter& c : kMaterialCounters) {
            if (c.levelFileItem == *id) counter = &c;
        }
        if (counter == nullptr) continue;
        for (const XmlElement& child : item.children()) {
            const std::string text = child.text();
            if (text.empty()) continue;
            // Negative whole numbers pass; the limit below holds for either sign.
            std::optional<int> count = readWholeNumber(text);
            if (!count) return fault<MaterialCounts>(item, "count " + inQuotes(text) + " is not a whole number");
            // Bounded, so that no sum of the counts can overflow.
            if (std::abs(*count) > MAX_MATERIAL_COUNT) {
                return fault<MaterialCounts>(item, "count " + inQuotes(text) + " is not between -" +
                                                       std::to_string(MAX_MATERIAL_COUNT) + " and " +
                                                       std::to_string(MAX_MATERIAL_COUNT));
            }
            // Writes through the table's member pointer, so a new kind needs an entry in
            // kMaterialCounters and no change here. A later item with the same id overwrites this
            // value.
            counts.*(counter->count) = *count;
            // Leaves the item's children only; the next item is still read. Children after the
            // deciding one are not looked at, so their text cannot cause a fault.
            break;
        }
    }
    return counts;
}

// Serves all five figure groups, so its messages say "figures" and the caller adds the group's id.
// The element's name is not checked, just its cx and cy. An empty group gives an empty list, which
// readLevel refuses where the table asks for an element.
Outcome<std::vector<LevelPoint>> ParseForCharacter(const std::vector<XmlElement>& elements) {
    if (elements.size() > MAX_FIGURES) return tooMany<std::vector<LevelPoint>>(elements, MAX_FIGURES, "figures");
    std::vector<LevelPoint> points;
    for (const XmlElement& element : elements) {
        Outcome<double> x = numberAttribute(element, "cx", MAX_WORLD_COORDINATE);
        if (!x.ok()) return Outcome<std::vector<LevelPoint>>::failure(x.error());
        Outcome<double> y = numberAttribute(element, "cy", MAX_WORLD_COORDINATE);
        if (!y.ok()) return Outcome<std::vector<LevelPoint>>::failure(y.error());
        points.push_back({x.value(), y.value()});
    }
    return points;
}

// Keeps the elements' order, which is the firing order. The first faulty shot fails the whole
// armory.
Outcome<std::vector<ArmoryEntry>> ParseForArmory(const std::vector<XmlElement>& elements) {
    using Result = Outcome<std::vector<ArmoryEntry>>;
    if (elements.size() > MAX_SHOTS) return tooMany<std::vector<ArmoryEntry>>(elements, MAX_SHOTS, "projectiles");
    std::vector<ArmoryEntry> armory;
    for (const XmlElement& element : elements) {
        ArmoryEntry entry;
        std::optional<std::string> name = element.attribute("name");
        if (!name) return fault<std::vector<ArmoryEntry>>(element, "attribute \"name\" is missing");
        // The match is exact, so "Rock" is refused where "rock" is known. The message lists the
        // names from the same table and so stays right when a kind is added.
        if (FindProjectileKind(*name) == nullptr) {
            std::string kinds;
            for (const ProjectileKind& kind : kProjectileKinds) {
                kinds += (kinds.empty() ? "" : ", ") + std::string(kind.name);
            }
            return fault<std::vector<ArmoryEntry>>(element, "projectile " + inQuotes(*name) + " is none of " + kinds);
        }
        entry.name = *name;
        Outcome<double> ximp = numberAttribute(element, "ximp", MAX_LAUNCH_IMPULSE);
        if (!ximp.ok()) return Result::failure(ximp.error());
        Outcome<double> yimp = numberAttribute(element, "yimp", MAX_LAUNCH_IMPULSE);
        if (!yimp.ok()) return Result::failure(yimp.error());
        entry.ximp = ximp.value();
        entry.yimp = yimp.value();
        // May be left out, and the entry then keeps its default of 1. It is accepted for any kind,
        // including those whose table entry does not split.
        if (std::optional<std::string> split = element.attribute("split")) {
            std::optional<int> pieces = readWholeNumber(*split);
            // The test for a missing number comes first, since the other two read through the
            // optional.
            if (!pieces || *pieces < 1 || *pieces > MAX_SPLIT) {
                return fault<std::vector<ArmoryEntry>>(
                    element, "attribute \"split\" is not a whole number from 1 to " + std::to_string(MAX_SPLIT) +
                                 ": " + inQuotes(*split));
            }
            entry.split = *pieces;
        }
        armory.push_back(std::move(entry));
    }
    return Result(std::move(armory));
}

}  // namespace zorvath::SVGParser
