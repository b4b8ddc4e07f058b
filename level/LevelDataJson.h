#pragma once

#include <nlohmann/json.hpp>

#include "level/LevelData.h"

namespace zorvath {

// The level record under its own field names, in the order a level author reads it. Absent
// figure groups stay absent.
nlohmann::ordered_json levelDataToJson(const LevelData& level);

}  // namespace zorvath
