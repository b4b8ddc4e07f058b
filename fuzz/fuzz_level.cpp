// Feeds mutated level files to the level reader. Beyond crashes and sanitizer reports it stops on
// a record that breaks what the game relies on, or a failure without a usable message.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "level/LevelDataJson.h"
#include "level/SVGParser.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

void checkRecord(const zorvath::LevelData& level) {
    for (const zorvath::GroundPolygon& ground : level.grounds) {
        require(ground.points.size() >= 2);
        require(ground.points.front() == ground.points.back());
        for (const zorvath::LevelPoint& p : ground.points) {
            require(p.x >= ground.left && p.x <= ground.right && p.y >= ground.top && p.y <= ground.bottom);
        }
    }
    for (const auto* figures : {&level.king, &level.queen, &level.barbarian}) {
        require(figures->has_value() && !(*figures)->empty());
    }
    require(!level.armory.empty());
    for (const zorvath::ArmoryEntry& entry : level.armory) {
        require(entry.split >= 1 && entry.split <= zorvath::SVGParser::MAX_SPLIT);
    }
    require(!zorvath::levelDataToJson(level).dump().empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zorvath::Outcome<zorvath::LevelData> level = zorvath::SVGParser::parseSVGText(text, "fuzz.svg");
    if (level.ok()) {
        checkRecord(level.value());
    } else {
        require(level.error().starts_with("fuzz.svg: ") && level.error().size() > 10);
    }
    // The pair rule on its own, without the XML around it.
    zorvath::Outcome<std::vector<zorvath::LevelPoint>> points = zorvath::SVGParser::ParsePoints(text);
    require(points.ok() || !points.error().empty());
    return 0;
}
