#pragma once

#include <optional>
#include <string>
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
