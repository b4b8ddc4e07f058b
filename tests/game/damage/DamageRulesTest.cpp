/*
 * Checks the damage rules by calling them with plain numbers, with no physics world and no bodies.
 * A call takes the present level, the force and the other body's name, and returns the new level
 * with flags for what should follow: a sound, a break or death, a weld. The caller carries the
 * level from one hit to the next, so the tests of repeated hits pass the returned index back in.
 * The two tables probe the limits from both sides, pieces first and then figures.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/Tools.h"
#include "game/damage/CharacterDamage.h"
#include "game/damage/PieceDamage.h"

namespace zorvath {
namespace {

// Gives an absent sound a visible name, so that a failed comparison does not print an empty
// string.
std::string Sound(std::string_view file) { return file.empty() ? "(none)" : std::string(file); }

// The limits are strict: a force equal to one stays on its lower side. Stone at level 1 goes to 2
// at 230, to 3 at 300 and still at 360, and to 4 at 360.01, where it breaks. Mud, wood and columns
// already break at level 3.
TEST(PieceDamage, OneHitPerCase) {
    struct Case {
        const char* name;
        PieceType lineType;
        // The level before the hit; `level` below is the one expected after it.
        int index;
        double force;
        const char* other;
        int level;
        // A hit can react without a step: mud at 41 on the ground stays at level 1, yet sounds.
        // Stone on the ground reacts at 50 but is silent, and is heard at 61.
        bool reacted, ground, breaks;
        // Null means that no break sound is expected, not that the piece holds: the column at 61
        // breaks with null here.
        const char* breakSound;
    } cases[] = {
        {"stone at 300 takes two steps", PieceType::Stone, 1, 300, "weapon", 3, true, false, false, nullptr},
        {"then above 60 breaks it", PieceType::Stone, 3, 60.5, "weapon", 4, true, false, true, "stone.mp3"},
        {"exactly 360 is the +2 step", PieceType::Stone, 1, 360, "weapon", 3, true, false, false, nullptr},
        {"just over 360 is the extreme one", PieceType::Stone, 1, 360.01, "weapon", 4, true, false, true, "stone.mp3"},
        {"exactly 230 is one step", PieceType::Stone, 1, 230, "weapon", 2, true, false, false, nullptr},
        {"exactly 60 on stone changes nothing", PieceType::Stone, 2, 60, "weapon", 2, true, false, false, nullptr},
        {"exactly 30 on stone does not react", PieceType::Stone, 2, 30, "ground", 2, false, false, false, nullptr},
        {"stone on the ground at 50 is silent", PieceType::Stone, 1, 50, "ground", 1, true, false, false, nullptr},
        {"stone on the ground above 60 sounds", PieceType::Stone, 1, 61, "ground", 2, true, true, false, nullptr},
        {"brick on the ground sounds when it reacts", PieceType::Mud, 1, 41, "ground", 1, true, true, false, nullptr},
        {"brick at exactly 40 does not react", PieceType::Mud, 1, 40, "ground", 1, false, false, false, nullptr},
        {"brick above 50 then again breaks", PieceType::Mud, 2, 51, "weapon", 3, true, false, true, "brick-break.mp3"},
        {"brick above 210 breaks at once", PieceType::Mud, 1, 211, "weapon", 3, true, false, true, "brick-break.mp3"},
        {"arch on the ground sounds", PieceType::Arch, 1, 61, "ground", 2, true, true, false, nullptr},
        {"arch takes no +2 step", PieceType::Arch, 1, 419, "weapon", 2, true, false, false, nullptr},
        {"arch above 420 breaks", PieceType::Arch, 1, 421, "weapon", 4, true, false, true, "large-stone.mp3"},
        {"spire at its third step breaks", PieceType::Spire, 3, 61, "stone", 4, true, false, true, "large-stone.mp3"},
        {"barrel above 60 breaks at once", PieceType::Barrel, 1, 60.5, "weapon", 4, true, false, true,
         "barrel-break.mp3"},
        {"barrel at exactly 60 takes one step", PieceType::Barrel, 1, 60, "weapon", 2, true, false, false, nullptr},
        {"barrel on the ground is silent", PieceType::Barrel, 1, 25, "ground", 2, true, false, false, nullptr},
        {"plank above 40 breaks at once", PieceType::Wood, 1, 40.5, "weapon", 3, true, false, true, "wood-snap.mp3"},
        {"plank at exactly 40 takes one step", PieceType::Wood, 1, 40, "ground", 2, true, false, false, nullptr},
        {"plank at exactly 10 does not react", PieceType::Wood, 1, 10, "weapon", 1, false, false, false, nullptr},
        {"column breaks silently", PieceType::Column, 1, 61, "weapon", 3, true, false, true, nullptr},
        {"column at exactly 20 does not react", PieceType::Column, 1, 20, "weapon", 1, false, false, false, nullptr},
        {"column above 22 takes one step", PieceType::Column, 1, 23, "ground", 2, true, false, false, nullptr},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the name tells which row failed.
    for (const Case& c : cases) {
        const PieceHit hit = JudgePieceHit(c.lineType, c.index, c.force, c.other);
        EXPECT_EQ(hit.index, c.level) << c.name;
        EXPECT_EQ(hit.reacted, c.reacted) << c.name;
        EXPECT_EQ(hit.playGroundSound, c.ground) << c.name;
        EXPECT_EQ(hit.breaks, c.breaks) << c.name;
        // Null becomes an empty string first, because a string_view must not be built from a null
        // pointer.
        EXPECT_EQ(Sound(hit.breakSound), Sound(c.breakSound ? c.breakSound : "")) << c.name;
        // The call above leaves out the mace argument, so no row expects a weld, even where the
        // other body is a weapon.
        EXPECT_FALSE(hit.weld) << c.name;
    }
}

// Damage adds up through the level alone: 300 takes the stone from 1 to 3, and 61, worth one step,
// then takes it to 4. The second blow comes from a brick, so the steps need not share a source.
TEST(PieceDamage, AStoneHitAt300ThenAbove60Breaks) {
    const PieceHit first = JudgePieceHit(PieceType::Stone, 1, 300, "weapon");
    ASSERT_EQ(first.index, 3);
    ASSERT_FALSE(first.breaks);
    const PieceHit second = JudgePieceHit(PieceType::Stone, first.index, 61, "brick");
    EXPECT_TRUE(second.breaks);
    EXPECT_EQ(Sound(second.breakSound), "stone.mp3");
}

TEST(PieceDamage, AMaceRaisesABlockEachTimeAndIsShownAtTheNextQualifyingHit) {
    // Resting against the block: each post-collision counts one step and asks for the weld, shows nothing.
    int index = 1;
    // Force 5 is far below stone's reaction limit of 30, so the whole rise from 1 to 3 comes from
    // the mace argument.
    for (int n = 0; n < 2; ++n) {
        const PieceHit resting = JudgePieceHit(PieceType::Stone, index, 5, "weapon", true);
        EXPECT_TRUE(resting.weld);
        EXPECT_FALSE(resting.reacted);
        EXPECT_FALSE(resting.breaks);
        EXPECT_EQ(resting.index, index + 1);
        index = resting.index;
    }
    // A hit that reacts but takes no step of its own shows the mace's steps, and here they pass the limit.
    const PieceHit shown = JudgePieceHit(PieceType::Stone, index, 40, "weapon", true);
    // Force 40 lies above stone's reaction limit of 30 but below its step limit of 60, so the rise
    // from 3 to 4 is again the mace's.
    EXPECT_TRUE(shown.reacted);
    EXPECT_EQ(shown.index, 4);
    EXPECT_TRUE(shown.breaks);

    // Planks and columns take no weld.
    const PieceHit plank = JudgePieceHit(PieceType::Wood, 1, 5, "weapon", true);
    EXPECT_FALSE(plank.weld);
    EXPECT_EQ(plank.index, 1);
}

// This limit is strict too: 7 itself leaves the fragment whole.
TEST(PieceDamage, AFragmentGoesAtItsFirstImpactAbove7) {
    EXPECT_FALSE(FragmentBreaks(7));
    EXPECT_TRUE(FragmentBreaks(7.001));
    EXPECT_FALSE(FragmentBreaks(0));
}

// What hurts depends on the other body: at 20 a brick hurts and a stone block does not, while a
// plank must exceed 15 and the ground 30. The force then sets the steps: one up to 70, two up to
// 100, three above. Death comes at level 4, but the level is not capped there: 250 from level 2
// gives 5.
TEST(CharacterDamage, StepsByForceAndByTheOtherBody) {
    struct Case {
        const char* name;
        int index;
        double force;
        const char* other;
        // Set before the hit; a figure already dead keeps its level even at 300.
        bool isDead;
        int level;
        bool hurt, dies;
    } cases[] = {
        {"exactly 10 does nothing", 1, 10, "weapon", false, 1, false, false},
        {"a plank at 15 is not enough", 1, 15, "wood", false, 1, false, false},
        {"a plank above 15 hurts", 1, 15.5, "wood", false, 2, true, false},
        {"the ground at 30 is not enough", 1, 30, "ground", false, 1, false, false},
        {"the ground above 30 hurts", 1, 30.5, "ground", false, 2, true, false},
        {"a stone block at 20 is not enough", 1, 20, "stone", false, 1, false, false},
        {"a brick at 20 hurts", 1, 20, "brick", false, 2, true, false},
        {"exactly 70 is one step", 1, 70, "weapon", false, 2, true, false},
        {"above 70 two steps", 1, 70.5, "ground", false, 3, true, false},
        {"exactly 100 is two steps", 1, 100, "weapon", false, 3, true, false},
        {"above 100 three steps: dead", 1, 101, "weapon", false, 4, true, true},
        {"exactly 250 from level 2 kills", 2, 250, "weapon", false, 5, true, true},
        {"above 250 kills at once", 1, 251, "weapon", false, 4, true, true},
        {"one step past Extreme kills", 3, 31, "ground", false, 4, true, true},
        {"a dead figure takes nothing", 1, 300, "weapon", true, 1, false, false},
    };
    for (const Case& c : cases) {
        const CharacterHit hit = JudgeCharacterHit(c.index, c.force, c.other, c.isDead);
        EXPECT_EQ(hit.index, c.level) << c.name;
        EXPECT_EQ(hit.hurtSound, c.hurt) << c.name;
        EXPECT_EQ(hit.dies, c.dies) << c.name;
    }
}

TEST(CharacterDamage, AMaceSticksToALivingFigureAfterTheRule) {
    // Force 5 is below the 10 a weapon must exceed, so the step to 2 is the mace's alone.
    const CharacterHit light = JudgeCharacterHit(1, 5, "weapon", false, true);
    EXPECT_TRUE(light.weld);
    EXPECT_EQ(light.index, 2);
    EXPECT_FALSE(light.hurtSound);  // the step is heard and shown at the next qualifying hit
    EXPECT_FALSE(light.dies);

    // A figure killed by this very hit takes no weld, and neither does one that was dead before
    // it.
    const CharacterHit deadly = JudgeCharacterHit(1, 300, "weapon", false, true);
    EXPECT_TRUE(deadly.dies);
    EXPECT_FALSE(deadly.weld);

    EXPECT_FALSE(JudgeCharacterHit(1, 50, "weapon", true, true).weld);
}

// King and Queen have one file each, whatever the number. Noble and Guard share the numbered
// files, with the number held between 1 and 5: 7 gives 5 and 0 gives 1.
TEST(CharacterDamage, HurtSoundByNameAndPlace) {
    EXPECT_EQ(HurtSound("King", 1), "king-hurt.mp3");
    EXPECT_EQ(HurtSound("Queen", 2), "queen-hurt.mp3");
    EXPECT_EQ(HurtSound("Noble", 3), "noble-3-hurt.mp3");
    EXPECT_EQ(HurtSound("Guard", 5), "noble-5-hurt.mp3");
    EXPECT_EQ(HurtSound("Noble", 7), "noble-5-hurt.mp3");
    EXPECT_EQ(HurtSound("Guard", 0), "noble-1-hurt.mp3");
}

}  // namespace
}  // namespace zorvath
