/*
 * Turns a level into JSON whose keys keep the order in which they are added: grounds, material
 * counters, figure lists, then armory. A figure list the level does not have leaves no key, while
 * an empty one gives an empty array, so the two cases stay distinct in the output.
 */
#include "level/LevelDataJson.h"

#include <cmath>

namespace zorvath {

namespace {

// Whole coordinates print without a fraction, as the author wrote them.
nlohmann::ordered_json number(double value) {
    // 12.0 becomes 12 and 12.5 stays as it is. The size limit keeps the cast within the range of
    // long long; it also stops infinity, which equals its own truncation.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) return static_cast<long long>(value);
    return value;
}

nlohmann::ordered_json point(const LevelPoint& p) { return {{"x", number(p.x)}, {"y", number(p.y)}}; }

void putPoints(nlohmann::ordered_json& out, const char* field,
               const std::optional<std::vector<LevelPoint>>& points) {
    if (!points) return;
    // Made an array explicitly, since a default value with nothing pushed to it would print as
    // null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const LevelPoint& p : *points) list.push_back(point(p));
    out[field] = std::move(list);
}

}  // namespace

nlohmann::ordered_json levelDataToJson(const LevelData& level) {
    nlohmann::ordered_json out;
    nlohmann::ordered_json grounds = nlohmann::ordered_json::array();
    for (const GroundPolygon& polygon : level.grounds) {
        nlohmann::ordered_json points = nlohmann::ordered_json::array();
        for (const LevelPoint& p : polygon.points) points.push_back(point(p));
        grounds.push_back({{"points", std::move(points)},
                           {"left", number(polygon.left)},
                           {"top", number(polygon.top)},
                           {"right", number(polygon.right)},
                           {"bottom", number(polygon.bottom)}});
    }
    out["grounds"] = std::move(grounds);
    // The keys are the counter names such as nWood, not the level file's "wood", and a kind the
    // file did not name is written as -1.
    for (const MaterialCounter& counter : kMaterialCounters) out[std::string(counter.name)] = level.*counter.count;
    putPoints(out, "king", level.king);
    putPoints(out, "queen", level.queen);
    putPoints(out, "noble", level.noble);
    putPoints(out, "soldier", level.soldier);
    putPoints(out, "barbarian", level.barbarian);
    nlohmann::ordered_json armory = nlohmann::ordered_json::array();
    for (const ArmoryEntry& entry : level.armory) {
        armory.push_back({{"name", entry.name},
                          {"ximp", number(entry.ximp)},
                          {"yimp", number(entry.yimp)},
                          {"split", entry.split}});
    }
    out["armory"] = std::move(armory);
    return out;
}

}  // namespace zorvath
