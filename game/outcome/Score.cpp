/*
 * Turns the figures and the unused pieces of a won level into a score sheet. The royals' bonus,
 * the living figures' points and the leftover pieces' points are summed separately and then added
 * up, so the parts shown to the player always make up the total.
 */
#include "game/outcome/Score.h"

#include "game/pieces/PieceKinds.h"
#include "game/outcome/Kingdom.h"

namespace zorvath {

namespace {

// Points fall in a straight line with the figure's picture index, which starts at 1 for unhurt: a
// Noble at index 3 is worth 30 - 5 * 2 = 20.
struct FigureWorth {
    const char* myName;
    int base;
    int perDamageStep;
};

constexpr FigureWorth kFigureWorth[] = {
    {"Guard", 16, 3},
    {"Noble", 30, 5},
    {"King", 50, 10},
    {"Queen", 50, 10},
};

constexpr int kBothRoyalsBonus = 50;
constexpr int kUnhurtRoyalsBonus = 100;

}  // namespace

int CharacterPoints(const Character& character) {
    for (const FigureWorth& worth : kFigureWorth) {
        if (character.myName == worth.myName) {
            return worth.base - worth.perDamageStep * (character.figure->index - 1);
        }
    }
    // A name missing from the table adds nothing to the score.
    return 0;
}

ScoreSheet ComputeScore(const std::vector<Character>& characters, const MaterialCounts& left, int totalMaterial) {
    ScoreSheet sheet;
    const KingdomStatus royals = IsKing_QueenAlive(characters);
    if (IsAliveAt(characters, royals.king) && IsAliveAt(characters, royals.queen)) {
        sheet.bonus = kBothRoyalsBonus;
        // The royals' positions count from 1, hence the - 1. They are used as indices only after
        // both have passed the alive check.
        const bool unhurt = characters[royals.king - 1].figure->index == 1 &&
                            characters[royals.queen - 1].figure->index == 1;
        if (unhurt) sheet.bonus += kUnhurtRoyalsBonus;
    }
    for (const Character& c : characters) {
        if (!c.isDead) sheet.characterPoints += CharacterPoints(c);
    }
    for (const PieceKind& kind : kPieceKinds) {
        const int count = left.*kind.counter;
        // Skipping counts of zero or less keeps a negative counter from taking points or pieces
        // away.
        if (count <= 0) continue;
        sheet.materialPoints += count * kind.scorePoints;
        sheet.leftover += count;
    }
    sheet.levelScore = sheet.characterPoints + sheet.materialPoints + sheet.bonus;
    // A level without a budget has nothing to save.
    sheet.percentage = totalMaterial > 0 ? 100.0 * sheet.leftover / totalMaterial : 0;
    return sheet;
}

}  // namespace zorvath
