#pragma once

#include <array>
#include <string_view>

namespace zorvath {

constexpr int MAX_LEVELS = 5;
// Levels are grouped five to a region: region r holds levels 5r+1 to 5r+5.
constexpr int MAX_REGIONS = 1;
constexpr int LEVELS_PER_REGION = 5;

// Region index to the asset name its background picture is filed under.
constexpr std::array<std::string_view, MAX_REGIONS> regionslist{"MireIsland"};
// Region index to the name the player reads.
constexpr std::array<std::string_view, 12> regionnames{
    "Coldborough", "Deerhaven",   "East Lochmere", "Marbleton",     "Mire Island",  "North Hills",
    "Shadowwynne", "Spring Valley", "Stonevald",   "Warwick Pines", "Wilde Forest", "Wolfkeep"};

}  // namespace zorvath
