/*
 * Turns shape tables in JSON into fixture definitions kept by shape name. loadShapeTable finds the
 * embedded text for an id and passes it to ShapeTable::parse, which walks the "shapes" object and
 * has readFixture fill one FixtureDef at a time. The first problem ends the parse with a message
 * naming source, shape and fixture, and no partial table is returned.
 */
#include "level/ShapeTable.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/physics/PolygonCheck.h"
#include "level/EmbeddedTables.h"

namespace zorvath {

namespace {

using nlohmann::json;

// Reads into a long long and compares before narrowing, so a 16-bit field refuses 70000 instead of
// storing 4464. A value written as 1.0 is refused too, as JSON holds it as a float.
template <typename Int>
bool readInteger(const json& object, const char* key, Int& out) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return false;
    const auto value = it->get<long long>();
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) return false;
    out = static_cast<Int>(value);
    return true;
}

bool readJsonNumber(const json& object, const char* key, double& out) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return false;
    out = it->get<double>();
    return true;
}

// Returns the problem, or an empty text when the fixture was read.
std::string readFixture(const json& in, double scale, FixtureDef& out) {
    if (!in.is_object()) return "is not an object";
    if (!readJsonNumber(in, "density", out.density)) return "has no number \"density\"";
    if (!readJsonNumber(in, "friction", out.friction)) return "has no number \"friction\"";
    if (!readJsonNumber(in, "bounce", out.bounce)) return "has no number \"bounce\"";
    auto filter = in.find("filter");
    if (filter == in.end() || !filter->is_object() ||
        !readInteger(*filter, "categoryBits", out.filter.categoryBits) ||
        !readInteger(*filter, "maskBits", out.filter.maskBits) ||
        !readInteger(*filter, "groupIndex", out.filter.groupIndex)) {
        return "has no \"filter\" with 16-bit \"categoryBits\", \"maskBits\" and \"groupIndex\"";
    }
    auto shape = in.find("shape");
    if (shape == in.end() || !shape->is_array()) return "has no list \"shape\"";
    for (const json& coordinate : *shape) {
        if (!coordinate.is_number()) return "has a \"shape\" coordinate that is not a number";
        out.shape.push_back(coordinate.get<double>() * scale);
    }
    // The check must see the scaled vertices, because a polygon that is fine at full size can
    // become too small for the engine at 0.3.
    engine::PolygonFault fault = engine::checkPolygon(out.shape);
    if (fault != engine::PolygonFault::None) return "has a polygon with " + std::string(engine::describe(fault));
    return {};
}

}  // namespace

Outcome<ShapeTable> ShapeTable::parse(std::string_view text, double scale, std::string_view source) {
    auto failure = [&](const std::string& what) {
        return Outcome<ShapeTable>::failure(std::string(source) + ": " + what);
    };
    // The false turns exceptions off: bad JSON comes back as a discarded value, tested next.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) return failure("not valid JSON");
    // A document that is no object gets end() as well, so one test covers both cases.
    auto shapes = document.is_object() ? document.find("shapes") : document.end();
    if (shapes == document.end() || !shapes->is_object()) return failure("no object \"shapes\"");

    ShapeTable table;
    for (const auto& [name, fixtures] : shapes->items()) {
        // Refusing an empty list means that a shape found in a parsed table has at least one
        // fixture.
        if (!fixtures.is_array() || fixtures.empty()) return failure("shape \"" + name + "\" has no fixture list");
        std::vector<FixtureDef>& defs = table.shapes_[name];
        for (const json& fixture : fixtures) {
            FixtureDef def;
            std::string problem = readFixture(fixture, scale, def);
            if (!problem.empty()) {
                // defs holds the fixtures already read, so size() + 1 is the failing one, counted
                // from 1.
                return failure("shape \"" + name + "\" fixture " + std::to_string(defs.size() + 1) + " " + problem);
            }
            defs.push_back(std::move(def));
        }
    }
    return table;
}

// The pointer leads into the table itself, so it must not outlive the table.
const std::vector<FixtureDef>* ShapeTable::fixtures(std::string_view name) const {
    auto it = shapes_.find(name);
    return it == shapes_.end() ? nullptr : &it->second;
}

// The names come out sorted, as the map keeps its keys in order.
std::vector<std::string> ShapeTable::names() const {
    std::vector<std::string> out;
    for (const auto& entry : shapes_) out.push_back(entry.first);
    return out;
}

std::string_view tableStem(ShapeTableId id) {
    switch (id) {
        case ShapeTableId::Material: return "material";
        case ShapeTableId::Brokenpeice: return "brokenpeice";
        case ShapeTableId::Armory: return "armory";
        case ShapeTableId::Characters: return "characters";
    }
    return {};
}

double gameScale(ShapeTableId id) {
    switch (id) {
        case ShapeTableId::Material: return MATERIAL_SCALE;
        case ShapeTableId::Brokenpeice: return BROKENPEICE_SCALE;
        case ShapeTableId::Armory: return ARMORY_SCALE;
        case ShapeTableId::Characters: return CHARACTERS_SCALE;
    }
    return 1.0;
}

// The default scale is not the game's: callers wanting the size used in play must pass
// gameScale(id), which is 0.3 for the armory.
Outcome<ShapeTable> loadShapeTable(ShapeTableId id, double scale) {
    const std::string source = std::string(tableStem(id)) + ".json";
    std::optional<std::string_view> text = embeddedTableText(tableStem(id));
    if (!text) return Outcome<ShapeTable>::failure(source + ": not compiled into the game");
    return ShapeTable::parse(*text, scale, source);
}

}  // namespace zorvath
