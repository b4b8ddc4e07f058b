#pragma once

#include <string>

// The names the collision handlers read to tell what a body is.
namespace zorvath {

inline constexpr const char* GROUND_NAME = "ground";
inline constexpr const char* SENSOR_NAME = "sensor";
inline constexpr const char* WEAPON_NAME = "weapon";
inline constexpr const char* FRAGMENT_NAME = "----";

// "wood", "column", "brick", "stone", "barrel", "arch" or "spire": a block's is also its key in the material
// shape table.
std::string MaterialName(int lineType);
// Planks and columns have no shape in the table: their density comes from here.
double MaterialDensity(int lineType);

}  // namespace zorvath
