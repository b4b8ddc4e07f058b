/*
 * Checks that the table of piece kinds agrees with what refers to it: a type's number, body name
 * and placing tool must lead to the same entry, the material shape table must have shapes for
 * blocks and none for planks, and damage thresholds must be in order and covered by pictures. The
 * tests set up no engine or level.
 */
#include "game/pieces/PieceKinds.h"

#include <gtest/gtest.h>

#include <string>

#include "level/ShapeTable.h"

namespace zorvath {
namespace {

TEST(PieceKinds, OneKindPerPieceTypeUnderItsBodyName) {
    const char* names[] = {"wood", "column", "brick", "stone", "barrel", "arch", "spire"};
    for (int number = 0; number < 7; ++number) {
        const std::optional<PieceType> type = PieceTypeNumbered(number);
        ASSERT_TRUE(type.has_value()) << number;
        const PieceKind& kind = KindOf(*type);
        EXPECT_EQ(kind.lineType, *type) << number;
        EXPECT_EQ(kind.myName, names[number]);
        // The type's number is cast straight to a tool, so the two enums must keep the same
        // numbering for pieces. Comparing addresses demands the very same table entry, not an
        // equal copy.
        EXPECT_EQ(FindPieceKind(Tool(number)), &kind) << "the tool numbered " << number << " places its kind";
        EXPECT_NE(IsPlankType(*type), IsBlockType(*type)) << number;
    }
    EXPECT_FALSE(PieceTypeNumbered(-1).has_value());
    EXPECT_FALSE(PieceTypeNumbered(7).has_value());
    // These tools place no piece, so a caller has to expect a null kind and an empty type.
    for (Tool tool : {NO_TOOL, DELETE_MODE, MOVE_MODE, ROTATION_MODE, SIM_MODE, ROPE_MODE}) {
        EXPECT_EQ(FindPieceKind(tool), nullptr) << int(tool);
        EXPECT_FALSE(PieceTypePlacedBy(tool).has_value()) << int(tool);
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
        // Counting stops at the first empty name, so a gap in the list would hide the pictures
        // after it.
        int pictures = 0;
        while (pictures < int(kind.pictures.size()) && !kind.pictures[std::size_t(pictures)].empty()) ++pictures;
        EXPECT_GE(pictures, kind.damage.limit) << kind.myName;
        EXPECT_LE(kind.damage.reactsAbove, kind.damage.plusOne) << kind.myName;
        EXPECT_LT(kind.damage.plusOne, kind.damage.extreme) << kind.myName;
        // A kind whose plusTwo is 0 has no middle step to put in order between plusOne and
        // extreme.
        if (kind.damage.plusTwo > 0) {
            EXPECT_LT(kind.damage.plusOne, kind.damage.plusTwo) << kind.myName;
            EXPECT_LT(kind.damage.plusTwo, kind.damage.extreme) << kind.myName;
        }
    }
}

}  // namespace
}  // namespace zorvath
