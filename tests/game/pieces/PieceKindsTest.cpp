#include "game/pieces/PieceKinds.h"

#include <gtest/gtest.h>

#include <string>

#include "level/ShapeTable.h"

namespace zorvath {
namespace {

TEST(PieceKinds, OneKindPerPieceTypeUnderItsBodyName) {
    const char* names[] = {"wood", "column", "brick", "stone", "barrel", "arch", "spire"};
    for (int type = WOOD_MODE; type <= SPIRE_MODE; ++type) {
        const PieceKind* kind = FindPieceKind(type);
        ASSERT_NE(kind, nullptr) << type;
        EXPECT_EQ(kind->lineType, type);
        EXPECT_EQ(kind->myName, names[type]);
        EXPECT_NE(IsPlankType(type), IsBlockType(type)) << type;
    }
    for (int tool : {-1, DELETE_MODE, MOVE_MODE, ROTATION_MODE, SIM_MODE, ROPE_MODE}) {
        EXPECT_EQ(FindPieceKind(tool), nullptr) << tool;
        EXPECT_FALSE(IsPlankType(tool) || IsBlockType(tool)) << tool;
    }
}

// A block's body takes the shape its name keys; planks and columns are plain rectangles of their own density.
TEST(PieceKinds, BlocksAreShapedByTheMaterialTablePlanksByTheirDensity) {
    const Outcome<ShapeTable> table = loadShapeTable(ShapeTableId::Material);
    ASSERT_TRUE(table.ok()) << table.error();
    for (const PieceKind& kind : kPieceKinds) {
        const bool shaped = table.value().fixtures(kind.myName) != nullptr;
        EXPECT_EQ(shaped, IsBlockType(kind.lineType)) << kind.myName;
        EXPECT_EQ(kind.density > 0, IsPlankType(kind.lineType)) << kind.myName;
    }
    EXPECT_EQ(FindPieceKind(WOOD_MODE)->density, 1);
    EXPECT_EQ(FindPieceKind(COLUMN_MODE)->density, 3);
}

TEST(PieceKinds, EveryDamageLevelUpToTheLimitHasItsPicture) {
    for (const PieceKind& kind : kPieceKinds) {
        int pictures = 0;
        while (pictures < int(kind.pictures.size()) && !kind.pictures[std::size_t(pictures)].empty()) ++pictures;
        EXPECT_GE(pictures, kind.damage.limit) << kind.myName;
        EXPECT_LE(kind.damage.reactsAbove, kind.damage.plusOne) << kind.myName;
        EXPECT_LT(kind.damage.plusOne, kind.damage.extreme) << kind.myName;
        if (kind.damage.plusTwo > 0) {
            EXPECT_LT(kind.damage.plusOne, kind.damage.plusTwo) << kind.myName;
            EXPECT_LT(kind.damage.plusTwo, kind.damage.extreme) << kind.myName;
        }
    }
}

}  // namespace
}  // namespace zorvath
