/*
 * Plays sprites against a clock that the tests move by hand, and checks the frames shown, the
 * events sent and what a sheet refuses. A sheet holds frames and named sequences; a sprite
 * prepares a sequence by name, starts it with play, and then changes only when the animator is
 * updated. Frames are counted from 1, both in the sheet and within a sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Group.h"
#include "engine/sprite/Sprite.h"

namespace zorvath::engine {
namespace {

// A sequence gives its name, first sheet frame, number of frames, total time in milliseconds and
// number of runs, where 0 repeats without end. Both sequences come to 100 ms a frame: 400 / 4 and
// 200 / 2.
SpriteSheetPtr sheetOfFour() {
    auto sheet = SpriteSheet::fromGrid("fx.png", 45, 45, 4, 2);
    sheet->addSequence({"once", 1, 4, 400, 1});
    sheet->addSequence({"loop", 2, 2, 200, 0});
    return sheet;
}

struct SpriteRun {
    SpriteAnimator animator;
    double now = 0;
    // The animator is given the absolute time, not the step, so the steps are added up here.
    void stepMs(double ms) {
        now += ms;
        animator.update(now);
    }
};


TEST(SpriteSheet, GridFramesReadRowByRow) {
    auto sheet = SpriteSheet::fromGrid("burst.png", 45, 45, 10, 4);
    ASSERT_EQ(sheet->frameCount(), 10);
    // With four columns, frame 4 starts at 3 * 45 = 135. Frame 5 opens the second row, and frame
    // 10 lies in the third, at 2 * 45 = 90.
    EXPECT_EQ(sheet->frame(1).textureRect.x, 0);
    EXPECT_EQ(sheet->frame(4).textureRect.x, 135);
    EXPECT_EQ(sheet->frame(5).textureRect.x, 0);
    EXPECT_EQ(sheet->frame(5).textureRect.y, 45);
    EXPECT_EQ(sheet->frame(10).textureRect.y, 90);
    // No column count is one column, not a division by zero.
    auto column = SpriteSheet::fromGrid("x.png", 10, 20, 3, 0);
    EXPECT_EQ(column->frame(3).textureRect.x, 0);
    EXPECT_EQ(column->frame(3).textureRect.y, 40);
}

TEST(Sprite, PlaysOnceReportingEveryFrameThenEnds) {
    SpriteRun run;
    auto sprite = Sprite::create(run.animator, sheetOfFour());
    std::vector<std::string> events;
    sprite->addSpriteListener([&](const SpriteEvent& e) {
        events.push_back(std::string(spritePhaseName(e.phase)) + std::to_string(e.frame));
    });
    ASSERT_TRUE(sprite->prepare("once"));
    // A failed prepare leaves the earlier one in force: play below still runs "once".
    EXPECT_FALSE(sprite->prepare("missing"));
    sprite->play();
    run.stepMs(16);  // the first frame's clock starts here
    EXPECT_EQ(sprite->currentFrame(), 1);
    run.stepMs(100);
    EXPECT_EQ(sprite->currentFrame(), 2);
    // This makes 350 ms since the clock started, which is the fourth frame. The skipped third
    // frame still gets its event.
    run.stepMs(250);  // two more frame changes in one long step
    EXPECT_EQ(sprite->currentFrame(), 4);
    // At 450 ms the 400 ms are over. The end event carries the last frame, and the first frame has
    // no event of its own.
    run.stepMs(100);
    EXPECT_FALSE(sprite->isPlaying());
    EXPECT_EQ(events, (std::vector<std::string>{"next2", "next3", "next4", "end4"}));
}

TEST(Sprite, LoopsWithinItsRunAndPausesFromAListener) {
    SpriteRun run;
    auto sprite = Sprite::create(run.animator, sheetOfFour());
    sprite->prepare("loop");
    std::vector<int> sheetFrames;
    sprite->addSpriteListener([&](const SpriteEvent& e) {
        sheetFrames.push_back(e.sprite->sheetFrame());
        // The first loop event comes as the second entry and is let through; the next comes as the
        // fourth and pauses the sprite. The steps left over must then add nothing.
        if (e.phase == SpriteEvent::Phase::Loop && sheetFrames.size() >= 3) e.sprite->pause();
    });
    sprite->play();
    run.stepMs(1);
    for (int i = 0; i < 20; ++i) run.stepMs(100);
    // Frames 2 and 3 of the sheet, over and over, until the listener paused it on the second loop.
    EXPECT_EQ(sheetFrames, (std::vector<int>{3, 2, 3, 2}));
    EXPECT_FALSE(sprite->isPlaying());
    // The number counts within the sequence, which begins at sheet frame 2, so its second frame is
    // sheet frame 3.
    sprite->setFrame(2);
    EXPECT_EQ(sprite->sheetFrame(), 3);
}

TEST(Sprite, SizeIsTheUntrimmedFrameAndReleaseRemovesSprites) {
    SpriteRun run;
    // A 30 by 40 piece of the texture, placed at 5, 6 inside an untrimmed frame of 50 by 60.
    SpriteFrame f{"a.png", {10, 20, 30, 40}, {5, 6, 30, 40}, 50, 60};
    auto sheet = SpriteSheet::fromFrames("sheet.png", {f});
    auto parent = Group::create();
    auto sprite = Sprite::create(run.animator, sheet);
    parent->insert(sprite);
    const Bounds b = sprite->localBounds();
    EXPECT_EQ(b.width(), 50);
    EXPECT_EQ(b.height(), 60);
    // The sprite leaves its parent although this test still holds a pointer to it.
    sheet->release();
    EXPECT_TRUE(sprite->isRemoved());
    EXPECT_EQ(parent->numChildren(), 0);
}

// Sheets and sequences come from tables; a wrong one must be refused, never crash the frame.
TEST(Sprite, SequencesOutsideTheSheetAreRefusedAndAnEmptySheetHasNoArea) {
    auto sheet = sheetOfFour();
    // Three frames from frame 3 would need frame 5 of a sheet of four. The refusal shows in
    // prepare, and the sequence prepared before stays.
    sheet->addSequence({"past the end", 3, 3, 300, 1});
    sheet->addSequence({"before the start", 0, 2, 200, 1});
    sheet->addSequence({"no frames", 1, 0, 200, 1});
    SpriteAnimator animator;
    auto sprite = Sprite::create(animator, sheet);
    ASSERT_TRUE(sprite->prepare("loop"));
    for (const char* name : {"past the end", "before the start", "no frames"}) {
        EXPECT_FALSE(sprite->prepare(name)) << name;
    }
    EXPECT_EQ(sprite->sequenceName(), "loop");
    EXPECT_EQ(sprite->localBounds().width(), 45);

    auto empty = Sprite::create(animator, SpriteSheet::fromFrames("none.png", {}));
    EXPECT_TRUE(empty->localBounds().empty());
    EXPECT_FALSE(empty->hitsLocal({0, 0}));
}

}  // namespace
}  // namespace zorvath::engine
