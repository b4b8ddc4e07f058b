#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Timers.h"

namespace zorvath::engine {
namespace {

// Drives timers the way the engine does: one update per 1/60 s frame.
struct FrameClock {
    Timers timers;
    std::uint64_t frame = 0;
    double now = 0;
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            now += 1000.0 / 60.0;
            timers.update(now, frame);
        }
    }
};

TEST(Timers, ZeroDelayRunsOnTheNextFrameNotInsideTheCurrentOne) {
    FrameClock c;
    std::vector<std::string> log;
    // The inner timer is made while an update is running and is due at once, yet it has to wait
    // for the next frame; otherwise a callback that renews itself with no delay could keep one
    // update going for ever.
    c.timers.performWithDelay(0, [&] {
        log.push_back("outer");
        c.timers.performWithDelay(0, [&] { log.push_back("inner"); });
    });
    EXPECT_TRUE(log.empty());
    c.step();
    EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
    c.step();
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
}

TEST(Timers, FireInDueOrderThenCreationOrder) {
    FrameClock c;
    std::vector<int> order;
    // Created first but due last, so firing by creation order alone would give 3, 1, 2.
    c.timers.performWithDelay(30, [&] { order.push_back(3); });
    c.timers.performWithDelay(10, [&] { order.push_back(1); });
    c.timers.performWithDelay(10, [&] { order.push_back(2); });
    c.step(2);  // 33 ms: all due in one frame
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Timers, DelayIsHonouredToTheFrame) {
    FrameClock c;
    bool fired = false;
    c.timers.performWithDelay(500, [&] { fired = true; });
    c.step(29);  // 483 ms
    EXPECT_FALSE(fired);
    c.step(1);  // 500 ms
    EXPECT_TRUE(fired);
}

TEST(Timers, CancelStopsPendingAndRepeatingTimers) {
    FrameClock c;
    int once = 0, repeat = 0;
    const TimerId a = c.timers.performWithDelay(100, [&] { ++once; });
    TimerId b = 0;
    // The callback reads b through a reference, which works because it first runs in a later
    // frame, after the id has been assigned. The final 0 sets no limit on the repeats, so only the
    // cancel at the third run ends them.
    b = c.timers.performWithDelay(
        50, [&](int count) {
            ++repeat;
            if (count == 3) c.timers.cancel(b);  // cancelling itself from inside
        },
        0);
    EXPECT_TRUE(c.timers.cancel(a));
    EXPECT_FALSE(c.timers.cancel(a));
    // 60 frames make 1000 ms, far more than either timer needs, so the counts stay low only
    // because of the cancelling.
    c.step(60);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeat, 3);
    EXPECT_FALSE(c.timers.pending(b));
}

TEST(Timers, IterationsCountAndRepeatAtMostOnceAFrame) {
    FrameClock c;
    std::vector<int> counts;
    // Three rounds of 5 ms would fit into one frame of 16.7 ms, but each frame runs just one. The
    // spare frames below show that no fourth round follows and that the timer is gone.
    c.timers.performWithDelay(5, [&](int n) { counts.push_back(n); }, 3);
    c.step(1);
    EXPECT_EQ(counts, (std::vector<int>{1}));
    c.step(5);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(c.timers.count(), 0);
}

// The engine's clock is the frame count times 1000/60, rounded by floating point; a delay that is a whole
// number of frames must end that many frames later whatever frame it was set in, or an attack started a
// frame later would play differently.
TEST(Timers, AWholeNumberOfFramesEndsAsManyFramesLaterFromAnyStartFrame) {
    const double frameMs = 1000.0 / 60.0;
    for (const int frames : {1, 3, 30, 90, 150, 600}) {
        int wrong = 0;
        for (std::uint64_t start = 0; start < 20000; start += 7) {
            Timers timers;
            timers.update(double(start) * frameMs, start);
            std::uint64_t firedIn = 0;
            std::uint64_t frame = start;
            timers.performWithDelay(frames * frameMs, [&] { firedIn = frame; });
            while (firedIn == 0 && frame < start + frames + 2) {
                ++frame;
                timers.update(double(frame) * frameMs, frame);
            }
            if (firedIn != start + frames) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << frames << " frames";
    }
}

}  // namespace
}  // namespace zorvath::engine
