#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvath {

// A point of a level file, in world units (x to the right, y down).
struct LevelPoint {
    double x = 0;
    double y = 0;
    bool operator==(const LevelPoint&) const = default;
};

// One ground polygon. `points` ends with a copy of its first point, so that consecutive points,
// the closing one included, are the edges. The box covers the points.
struct GroundPolygon {
    std::vector<LevelPoint> points;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// The largest count of one kind, either way, that a level file may give.
constexpr int MAX_MATERIAL_COUNT = 10000;

// The range the game can simulate. Positions reach the physics engine as floats in metres (30 units each): within
// this bound they keep a precision far below the engine's contact slop, and no size or distance computed from
// them overflows. The world itself is 1650 by 960 units.
constexpr double MAX_WORLD_COORDINATE = 10000;
// A launch impulse in kg·m/s, either way; the levels fire with less than 100, and beyond this a shot leaves the
// world within a frame.
constexpr double MAX_LAUNCH_IMPULSE = 1000;
// Figures of one kind, each a body and a picture; the levels have a handful.
constexpr std::size_t MAX_FIGURES = 50;
// Shots of the armory, each up to half a minute of the attack.
constexpr std::size_t MAX_SHOTS = 100;
// Points of all the ground polygons together, each edge a segment of the ground's body.
constexpr std::size_t MAX_GROUND_POINTS = 2000;

// The piece budget of a level; -1 where the level file names no such kind.
struct MaterialCounts {
    int nWood = -1;
    int nRopes = -1;
    int nStoneBlocks = -1;
    int nMudBricks = -1;
    int nSpires = -1;
    int nArchs = -1;
    int nBarrels = -1;
    int nColumns = -1;
    bool operator==(const MaterialCounts&) const = default;
};

// One counter of the budget: its name in the game's records and dumps, the item of a level file's
// "material" group that gives it, and its field.
struct MaterialCounter {
    std::string_view name;
    std::string_view levelFileItem;
    int MaterialCounts::*count;
};

// The eight counters, in the level file's order.
inline constexpr std::array<MaterialCounter, 8> kMaterialCounters{{
    {"nWood", "wood", &MaterialCounts::nWood},
    {"nRopes", "ropes", &MaterialCounts::nRopes},
    {"nStoneBlocks", "stone", &MaterialCounts::nStoneBlocks},
    {"nMudBricks", "mud", &MaterialCounts::nMudBricks},
    {"nSpires", "spire", &MaterialCounts::nSpires},
    {"nArchs", "arch", &MaterialCounts::nArchs},
    {"nBarrels", "barrel", &MaterialCounts::nBarrels},
    {"nColumns", "column", &MaterialCounts::nColumns},
}};

// The sum of the positive counters, ropes included: what a level's score measures the leftover against.
constexpr int PositiveTotal(const MaterialCounts& counts) {
    int total = 0;
    for (const MaterialCounter& counter : kMaterialCounters) {
        if (counts.*counter.count > 0) total += counts.*counter.count;
    }
    return total;
}

// One projectile, in firing order.
struct ArmoryEntry {
    std::string name;
    double ximp = 0;
    double yimp = 0;
    int split = 1;
    bool operator==(const ArmoryEntry&) const = default;
};

// A level as its file describes it. The figure lists are absent when the file has no such group.
struct LevelData : MaterialCounts {
    std::vector<GroundPolygon> grounds;
    std::optional<std::vector<LevelPoint>> king;
    std::optional<std::vector<LevelPoint>> queen;
    std::optional<std::vector<LevelPoint>> noble;
    std::optional<std::vector<LevelPoint>> soldier;
    std::optional<std::vector<LevelPoint>> barbarian;
    std::vector<ArmoryEntry> armory;
};

}  // namespace zorvath
