/*
 * Checks the dust sprite on the character layer, its two durations and its sound, by letting the
 * game clock run.
 */
#include "game/editor/Poof.h"

#include <gtest/gtest.h>

#include "tests/game/EditorFixture.h"

namespace zorvath {
namespace {

using testing::Editor;
using Poof = Editor;

TEST_F(Poof, ASecondOfDustAboveTheFiguresOrAFifthOfOneInTheEditor) {
    LoadPoof(screen.context(), s().world, 1000, 500);
    // The last argument asks for the short poof.
    LoadPoof(screen.context(), s().world, 1100, 500, true);
    ASSERT_EQ(PoofSprites(), 2);
    const auto slow = std::dynamic_pointer_cast<engine::Sprite>(s().world.characterLayer->child(5));
    ASSERT_NE(slow, nullptr);
    EXPECT_EQ(slow->sheet()->image(), "burst.png");
    EXPECT_EQ(slow->sheet()->frameCount(), 10);
    EXPECT_EQ(slow->sequenceName(), "poof");
    EXPECT_EQ(slow->x, 1000);
    EXPECT_TRUE(slow->isPlaying());
    EXPECT_EQ(Poofs(), 2);

    // 300 ms outlasts the short poof of a fifth of a second but not the long one.
    game.waitMs(300);
    EXPECT_EQ(PoofSprites(), 1);
    EXPECT_GT(slow->currentFrame(), 1);
    // Now 1100 ms in all, past the full second; the sprite's sheet is released along with it.
    game.waitMs(800);
    EXPECT_EQ(PoofSprites(), 0);
    EXPECT_TRUE(slow->isRemoved());
    EXPECT_TRUE(slow->sheet()->released());
}

TEST_F(Poof, SilentWhileTheAudioIsOff) {
    globals.isAudioOn = false;
    LoadPoof(screen.context(), s().world, 1000, 500, true);
    // Switching the audio off drops the sound but not the dust.
    EXPECT_EQ(PoofSprites(), 1);
    EXPECT_EQ(Poofs(), 0);
}

}  // namespace
}  // namespace zorvath
