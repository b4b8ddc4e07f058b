/*
 * Checks scoring and the survival of the kingdom on hand-built figures and material counts,
 * without an engine or a screen. Kingdom and Left build the inputs, the tables hold the expected
 * results, and each row's name is printed when one of its checks fails. ComputeScore yields the
 * points and the share of material left, which CoinsForMaterial turns into coins.
 */
#include "game/outcome/Score.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ProgressStore.h"
#include "game/outcome/Kingdom.h"

namespace zorvath {
namespace {

// "King", "Queen", "Noble" or "Guard" with a damage level, or dead.
struct Figure_ {
    const char* myName;
    // 1 is the unhurt picture, and higher values mean more damage: a king or queen is worth 50 at
    // 1, and the queen 40 at 2.
    int index = 1;
    bool isDead = false;
};

std::vector<Character> Kingdom(std::initializer_list<Figure_> figures) {
    std::vector<Character> characters;
    for (const Figure_& f : figures) {
        auto figure = Figure::create();
        figure->myName = f.myName;
        figure->index = f.index;
        // Read before the push, so positions here count from 0, unlike the 1-based king and queen
        // in KingdomStatus.
        figure->pos = characters.size();
        characters.push_back({figure, f.myName, f.isDead});
    }
    return characters;
}

// Kinds without a parameter keep the defaults of MaterialCounts; the third number goes to the mud
// bricks.
MaterialCounts Left(int wood, int stone, int other = 0) {
    MaterialCounts left;
    left.nWood = wood;
    left.nStoneBlocks = stone;
    left.nMudBricks = other;
    return left;
}

TEST(Score, ByTheFiguresAndTheMaterialLeft) {
    struct Case {
        const char* name;
        std::vector<Character> characters;
        MaterialCounts left;
        // The percentage is the pieces left out of this budget. A budget of 0 must give 0 percent
        // rather than a division by zero.
        int totalMaterial;
        // The level score is the sum of the other three. In the first row 2 planks at 3 and a
        // stone at 15 make 21, and 150 + 110 + 21 = 281. A negative counter adds nothing: with -1,
        // 2 and 1 the points are 2 * 15 + 6 = 36, and 3 pieces of 3 are 100 percent.
        int bonus, characterPoints, materialPoints, levelScore;
        double percentage;
        int coins;
    } cases[] = {
        {"royals unhurt, a guard badly hurt, 2 planks and a stone of 10",
         Kingdom({{"King"}, {"Queen"}, {"Guard", 3}}), Left(2, 1), 10, 150, 110, 21, 281, 30, 3},
        {"king dead, queen alive: no bonus", Kingdom({{"King", 1, true}, {"Queen", 2}, {"Noble"}}), Left(0, 0),
         8, 0, 40 + 30, 0, 70, 0, 0},
        {"both royals alive but the queen hurt: the smaller bonus", Kingdom({{"King"}, {"Queen", 2}}),
         Left(1, 0), 20, 50, 50 + 40, 3, 143, 5, 0},
        {"all material used: no material points", Kingdom({{"King"}, {"Queen"}}), Left(0, 0), 12, 150, 100, 0,
         250, 0, 0},
        {"a figure past its last picture is worth less than nothing", Kingdom({{"King"}, {"Queen"}, {"Guard", 7}}),
         Left(0, 0), 5, 150, 100 - 2, 0, 248, 0, 0},
        {"counters of kinds the level lacks count nothing", Kingdom({{"King"}, {"Queen"}}), Left(-1, 2, 1), 3,
         150, 100, 30 + 6, 286, 100, 3},
        {"a level without a budget", Kingdom({{"King"}, {"Queen"}}), Left(-1, -1, -1), 0, 150, 100, 0, 250, 0, 0},
    };
    for (const Case& c : cases) {
        const ScoreSheet sheet = ComputeScore(c.characters, c.left, c.totalMaterial);
        EXPECT_EQ(sheet.bonus, c.bonus) << c.name;
        EXPECT_EQ(sheet.characterPoints, c.characterPoints) << c.name;
        EXPECT_EQ(sheet.materialPoints, c.materialPoints) << c.name;
        EXPECT_EQ(sheet.levelScore, c.levelScore) << c.name;
        EXPECT_DOUBLE_EQ(sheet.percentage, c.percentage) << c.name;
        EXPECT_EQ(CoinsForMaterial(sheet.percentage), c.coins) << c.name;
    }
}

TEST(Score, EveryKindLeftOverAtItsOwnPoints) {
    MaterialCounts left;
    left.nWood = 1;        // 3
    left.nMudBricks = 1;   // 6
    left.nStoneBlocks = 1; // 15
    left.nColumns = 1;     // 8
    left.nSpires = 1;      // 20
    left.nArchs = 1;       // 25
    left.nBarrels = 1;     // 8
    left.nRopes = 5;       // part of the budget, worth nothing
    // The seven single pieces add up to 85 points. The ropes are left out of the share as well: 7
    // of 21 is expected, not 12 of 21.
    const ScoreSheet sheet = ComputeScore(Kingdom({{"King"}, {"Queen"}}), left, 21);
    EXPECT_EQ(sheet.materialPoints, 85);
    EXPECT_DOUBLE_EQ(sheet.percentage, 100.0 * 7 / 21);
}

TEST(Kingdom, StandsWhileARoyalLivesAndFewerThanThreeHaveDied) {
    struct Case {
        const char* name;
        std::vector<Character> characters;
        bool stands;
        // Positions count from 1, and 0 means there is no such royal. With king, noble, queen,
        // king the results are 4 and 3, since a later king replaces an earlier one.
        std::size_t king, queen;
        // The picture depends on whether a royal lives, not on whether the kingdom stands: three
        // deaths with both royals alive still give Pillaged1.png. It is checked for standing
        // kingdoms too.
        const char* reason;
    } cases[] = {
        {"two nobles dead, both royals alive", Kingdom({{"King"}, {"Queen"}, {"Noble", 1, true}, {"Noble", 1, true}}),
         true, 1, 2, "Pillaged1.png"},
        {"three dead, royals unhurt",
         Kingdom({{"King"}, {"Queen"}, {"Noble", 1, true}, {"Guard", 1, true}, {"Guard", 1, true}}), false, 1, 2,
         "Pillaged1.png"},
        {"both royals dead", Kingdom({{"King", 1, true}, {"Queen", 1, true}, {"Noble"}}), false, 1, 2,
         "Pillaged2.png"},
        {"the king dead, the queen alive", Kingdom({{"King", 1, true}, {"Queen", 3}}), true, 1, 2,
         "Pillaged1.png"},
        {"the last of each royal counts", Kingdom({{"King"}, {"Noble"}, {"Queen"}, {"King", 2}}), true, 4, 3,
         "Pillaged1.png"},
        {"no royals at all", Kingdom({{"Noble"}}), false, 0, 0, "Pillaged2.png"},
    };
    for (const Case& c : cases) {
        const KingdomStatus status = IsKing_QueenAlive(c.characters);
        EXPECT_EQ(status.stands, c.stands) << c.name;
        EXPECT_EQ(status.king, c.king) << c.name;
        EXPECT_EQ(status.queen, c.queen) << c.name;
        EXPECT_EQ(std::string(PillagedReason(c.characters)), c.reason) << c.name;
    }
}

}  // namespace
}  // namespace zorvath
