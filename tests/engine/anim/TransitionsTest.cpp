/*
 * Checks the easing curves and the transitions that use them to move a shape's properties over
 * time. FrameClock feeds a Transitions object a time and a frame number, so a test decides exactly
 * how many milliseconds each frame lasts. Callbacks count or log completions, which shows when
 * they run and in what order. The last test drops the helper and uses the engine's frame length
 * from many starting frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/anim/Transitions.h"
#include "engine/scene/Shapes.h"

namespace zorvath::engine {
namespace {

struct FrameClock {
    Transitions transitions;
    std::uint64_t frame = 0;
    double now = 0;
    // The frame number rises even when ms is 0, so a test can let a new transition begin without
    // using up any of its time.
    void stepMs(double ms) {
        ++frame;
        now += ms;
        transitions.update(now, frame);
    }
};

TEST(Easing, EndsAreExactAndShapesDiffer) {
    for (Easing e : {Easing::Linear, Easing::InQuad, Easing::OutQuad, Easing::InOutQuad, Easing::InExpo,
                     Easing::OutExpo, Easing::InOutExpo}) {
        EXPECT_EQ(ease(e, 0), 0) << easingName(e);
        EXPECT_EQ(ease(e, 1), 1) << easingName(e);
        // Progress past the end is held at 1, so a frame that overshoots the duration can't push a
        // property beyond its target.
        EXPECT_EQ(ease(e, 2), 1) << easingName(e);
    }
    EXPECT_DOUBLE_EQ(ease(Easing::Linear, 0.25), 0.25);
    // This curve is 1 - 2^(-10t), and at t = 0.1 the power is 2^-1, or 0.5.
    EXPECT_NEAR(ease(Easing::OutExpo, 0.1), 1 - 0.5, 1e-12);  // fast start
    EXPECT_DOUBLE_EQ(ease(kDefaultEasing, 0.5), 0.5);       // symmetric smooth default
    EXPECT_LT(ease(kDefaultEasing, 0.1), 0.1);
}

TEST(Transitions, InterpolatesFromStartValuesAndCompletesOnce) {
    FrameClock c;
    auto r = Rect::create(10, 10);
    r->x = 100;
    int completions = 0;
    TransitionSpec motion;
    motion.time = 1000;
    motion.easing = Easing::Linear;
    motion.x = 200;
    motion.alpha = 0;
    motion.onComplete = [&] { ++completions; };
    c.transitions.to(r, motion);
    c.stepMs(0);  // starts on the next frame
    c.stepMs(250);
    // A quarter of the 1000 ms has passed: x is 100 + 0.25 * (200 - 100) = 125, and alpha has gone
    // from its initial 1 a quarter of the way to 0.
    EXPECT_DOUBLE_EQ(r->x, 125);
    EXPECT_DOUBLE_EQ(r->alpha, 0.75);
    EXPECT_DOUBLE_EQ(r->y, 0);  // untouched
    c.stepMs(750);
    EXPECT_DOUBLE_EQ(r->x, 200);
    EXPECT_EQ(completions, 1);
    c.stepMs(100);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(c.transitions.count(), 0);
}

TEST(Transitions, CancelFreezesWithoutCompletion) {
    FrameClock c;
    auto r = Rect::create(10, 10);
    bool done = false;
    TransitionSpec motion;
    motion.time = 100;
    motion.easing = Easing::Linear;
    motion.y = 100;
    motion.onComplete = [&] { done = true; };
    const TransitionId id = c.transitions.to(r, motion);
    c.stepMs(0);
    c.stepMs(50);
    EXPECT_TRUE(c.transitions.cancel(id));
    c.stepMs(100);
    // Cancelled halfway, y stays at 50: it neither returns to its start nor jumps to 100. A second
    // cancel with the same id finds nothing and returns false.
    EXPECT_DOUBLE_EQ(r->y, 50);
    EXPECT_FALSE(done);
    EXPECT_FALSE(c.transitions.cancel(id));
}

TEST(Transitions, ZeroTimeAndDelayAndCompletionOrder) {
    FrameClock c;
    auto a = Rect::create(1, 1), b = Rect::create(1, 1);
    std::vector<char> order;
    TransitionSpec late;
    late.time = 0;
    late.delay = 100;
    late.x = 5;
    late.onComplete = [&] { order.push_back('b'); };
    // Made before the other transitions but delayed by 100 ms. The steps bring the clock to 16, 32
    // and then 132 ms, so it completes last in spite of being created first.
    c.transitions.to(b, late);
    TransitionSpec now;
    now.time = 0;
    now.y = 960;
    now.onComplete = [&] {
        order.push_back('a');
        // A transition made in a completion starts next frame from the values of then.
        TransitionSpec chained;
        chained.time = 0;
        chained.y = 0;
        c.transitions.to(a, chained);
    };
    c.transitions.to(a, now);
    // Even a transition of zero time changes nothing inside to(); the value is set by the next
    // update.
    EXPECT_EQ(a->y, 0);
    c.stepMs(16);
    // Still 960 after this update: the chained transition made in the completion has not run yet,
    // and it takes y back to 0 one frame later.
    EXPECT_EQ(a->y, 960);
    EXPECT_EQ(order, (std::vector<char>{'a'}));
    c.stepMs(16);
    EXPECT_EQ(a->y, 0);
    c.stepMs(100);
    EXPECT_EQ(b->x, 5);
    EXPECT_EQ(order, (std::vector<char>{'a', 'b'}));
}

TEST(Transitions, CompletionsOfOneFrameRunInCreationOrderAfterEveryoneHasMoved) {
    FrameClock c;
    auto a = Rect::create(1, 1), b = Rect::create(1, 1);
    std::vector<std::string> order;
    TransitionSpec slow;
    slow.time = 100;
    slow.x = 10;
    slow.onComplete = [&] { order.push_back("slow, b at " + std::to_string(int(b->x))); };
    c.transitions.to(a, slow);
    TransitionSpec quick;
    quick.time = 40;
    quick.x = 20;
    quick.onComplete = [&] { order.push_back("quick, a at " + std::to_string(int(a->x))); };
    c.transitions.to(b, quick);
    c.stepMs(0);
    c.stepMs(20);
    c.stepMs(100);  // both end in this frame
    // At 120 ms both are past their end, quick since 40 ms and slow since 100 ms, yet slow reports
    // first because it was made first. Its line already shows b at 20, so all values are set
    // before the first callback runs.
    EXPECT_EQ(order, (std::vector<std::string>{"slow, b at 20", "quick, a at 10"}));
}

// As timers do: a transition of a whole number of frames completes that many frames after it starts,
// whatever frame of the engine's rounded clock it was made in.
TEST(Transitions, AWholeNumberOfFramesCompletesAsManyFramesLaterFromAnyStartFrame) {
    const double frameMs = 1000.0 / 60.0;
    for (const int frames : {1, 12, 30, 90}) {
        int wrong = 0;
        // Products of the frame number and 1000/60 are rounded, so the difference between two
        // clock readings can fall a hair short of the duration. A plain comparison would then
        // finish one frame late from some starting frames only, which is why thousands of them are
        // tried.
        for (std::uint64_t start = 0; start < 20000; start += 7) {
            Transitions transitions;
            // Sets the clock to the starting frame before the transition is made, since its time
            // is counted from there.
            transitions.update(double(start) * frameMs, start);
            auto r = Rect::create(10, 10);
            std::uint64_t frame = start;
            std::uint64_t completedIn = 0;
            TransitionSpec motion;
            motion.time = frames * frameMs;
            motion.x = 100;
            motion.onComplete = [&] { completedIn = frame; };
            transitions.to(r, motion);
            // Zero can stand for "not completed" because the earliest possible completion is frame
            // 1. The limit of two frames past the due one ends the loop if the callback never
            // runs, and the case is then counted as wrong.
            while (completedIn == 0 && frame < start + frames + 2) {
                ++frame;
                transitions.update(double(frame) * frameMs, frame);
            }
            // its time runs from the frame it was made in
            if (completedIn != start + frames) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << frames << " frames";
    }
}

}  // namespace
}  // namespace zorvath::engine
