#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/Fixture.h"
#include "level/Outcome.h"

namespace zorvath {

// Shape tables hold the physics bridge's own fixture definitions, ready to be given to a body.
using engine::CollisionFilter;
using engine::FixtureDef;

// Shape name to the fixtures a body of that shape gets.
class ShapeTable {
public:
    // Reads a table in its JSON form, multiplying every vertex by `scale`. Every polygon must be
    // one the physics engine takes at that scale; `source` names the table in messages.
    static Outcome<ShapeTable> parse(std::string_view json, double scale, std::string_view source);

    // Null when the table has no such shape.
    const std::vector<FixtureDef>* fixtures(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, std::vector<FixtureDef>, std::less<>> shapes_;
};

enum class ShapeTableId { Material, Brokenpeice, Armory, Characters };

// The scale each table is used at in the game.
inline constexpr double MATERIAL_SCALE = 1.0;
inline constexpr double BROKENPEICE_SCALE = 1.0;
inline constexpr double ARMORY_SCALE = 0.3;
inline constexpr double CHARACTERS_SCALE = 0.25;

// The file stem of a table under level/tables ("material", "brokenpeice", ...).
std::string_view tableStem(ShapeTableId id);
double gameScale(ShapeTableId id);

// One of the game's own tables, at a scale (1 when none is given).
Outcome<ShapeTable> loadShapeTable(ShapeTableId id, double scale = 1.0);

}  // namespace zorvath
