/*
 * Looks up a piece type's material name and density by its number.
 */
#include "game/sim/MaterialNames.h"

#include <array>

#include "common/Tools.h"

namespace zorvath {

namespace {

// By piece type, WOOD_MODE first.
constexpr std::array<const char*, 7> kMaterialNames{"wood", "column", "brick", "stone", "barrel", "arch", "spire"};

}  // namespace

// The range is checked before the cast, as a negative number would become a huge index.
std::string MaterialName(int lineType) {
    if (lineType < 0 || lineType >= int(kMaterialNames.size())) return {};
    return kMaterialNames[std::size_t(lineType)];
}

double MaterialDensity(int lineType) { return lineType == COLUMN_MODE ? 3 : 1; }

}  // namespace zorvath
