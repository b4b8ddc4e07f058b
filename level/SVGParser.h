#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/xml/Xml.h"
#include "level/LevelData.h"
#include "level/Outcome.h"

// Reads a level file into its record. A file that the game cannot play gives one message instead,
// naming the file, the element and the fault; nothing is thrown and nothing is written.
namespace zorvath::SVGParser {

// Beyond this many pieces a split rock's copies start outside the world.
inline constexpr int MAX_SPLIT = 20;
// A level file of the game is a few kB; a drawing program's SVG with the terrain painted in stays far below.
// The element count and the depth keep a file within that size from taking the reader's time and memory.
inline constexpr engine::XmlLimits LEVEL_FILE_LIMITS{4 * 1024 * 1024, 10000, 32};

Outcome<LevelData> parseSVG(const std::string& path);
// The same over the text of a level file; `fileName` names the level in messages.
Outcome<LevelData> parseSVGText(std::string_view text, std::string_view fileName);

// The reading functions of the groups; each takes the group's child elements.
Outcome<std::vector<GroundPolygon>> ParseforGround(const std::vector<engine::XmlElement>& elements);
// The pairs of a `points` text: "x,y" followed by a space each. A pair without a space behind it
// is not read; text before the first pair that holds no digit is skipped.
Outcome<std::vector<LevelPoint>> ParsePoints(std::string_view text);
// One "x,y" pair, without its space.
Outcome<LevelPoint> MakeXY(std::string_view pair);
Outcome<MaterialCounts> ParseForMaterial(const std::vector<engine::XmlElement>& items);
Outcome<std::vector<LevelPoint>> ParseForCharacter(const std::vector<engine::XmlElement>& elements);
Outcome<std::vector<ArmoryEntry>> ParseForArmory(const std::vector<engine::XmlElement>& elements);

}  // namespace zorvath::SVGParser
