#pragma once

namespace zorvath {

// Impact forces, in the units of the physics world's post-collision force.
constexpr double STONE_FORCE_EXTREME = 360;
constexpr double STONE_FORCE_2 = 230;
constexpr double STONE_FORCE_1 = 60;
constexpr double BRICK_FORCE_EXTREME = 210;
constexpr double BRICK_FORCE_1 = 50;
constexpr double ARCH_FORCE_EXTREME = 420;
constexpr double ARCH_FORCE_1 = 60;
constexpr double SPIRE_FORCE_EXTREME = 420;
constexpr double SPIRE_FORCE_1 = 60;
constexpr double BARREL_FORCE_EXTREME = 60;
constexpr double BARREL_FORCE_1 = 24;
constexpr double WOOD_FORCE_EXTREME = 40;
constexpr double WOOD_FORCE_1 = 20;
constexpr double COLUMN_FORCE_EXTREME = 60;
constexpr double COLUMN_FORCE_1 = 22;

}  // namespace zorvath
