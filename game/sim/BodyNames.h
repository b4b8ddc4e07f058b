#pragma once

// The names the collision handlers read to tell what a body is, besides the pieces' and figures' own.
namespace zorvath {

inline constexpr const char* GROUND_NAME = "ground";
inline constexpr const char* SENSOR_NAME = "sensor";
inline constexpr const char* WEAPON_NAME = "weapon";
inline constexpr const char* FRAGMENT_NAME = "----";

}  // namespace zorvath
