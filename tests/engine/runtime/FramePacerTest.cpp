#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/FramePacer.h"

namespace zorvath::engine {
namespace {

constexpr double kFrame = Engine::kFrameMs;

// The frames owed at each reading of the clock.
std::vector<int> framesAt(const std::vector<double>& readings) {
    FramePacer pacer;
    std::vector<int> out;
    for (double ms : readings) out.push_back(pacer.framesDue(ms));
    return out;
}

TEST(FramePacer, OwesWholeFramesAndDropsWhatAStallLeaves) {
    struct Case {
        const char* what;
        std::vector<double> readings;
        std::vector<int> frames;
    };
    const std::vector<Case> cases = {
        {"shown at 60 Hz", {0, kFrame, 2 * kFrame, 3 * kFrame}, {1, 1, 1, 1}},
        // Half frames add up: nothing is lost or run early.
        {"shown at 120 Hz", {0, kFrame / 2, kFrame, 1.5 * kFrame, 2 * kFrame}, {1, 0, 1, 0, 1}},
        {"shown at 30 Hz", {0, 2 * kFrame, 4 * kFrame}, {1, 2, 2}},
        // A 1 s stall owes 60 frames: 4 run, the rest is dropped and the next reading owes one again.
        {"after a stall", {0, 1000, 1000 + kFrame}, {1, 4, 1}},
        {"a clock that steps back", {100, 50, 50 + kFrame}, {1, 0, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(framesAt(c.readings), c.frames) << c.what;
}

TEST(FramePacer, WaitsOnlyForWhatIsNotYetOwed) {
    FramePacer pacer;
    pacer.framesDue(0);
    EXPECT_DOUBLE_EQ(pacer.msUntilNextFrame(0), kFrame);
    EXPECT_DOUBLE_EQ(pacer.msUntilNextFrame(10), kFrame - 10);
    EXPECT_EQ(pacer.msUntilNextFrame(40), 0);
    EXPECT_EQ(pacer.framesDue(kFrame * 1.25), 1);
    EXPECT_NEAR(pacer.msUntilNextFrame(kFrame * 1.25), kFrame * 0.75, 1e-9);
}

// A loop that wakes before the next frame is owed runs none, and draws nothing: without vsync it would draw
// the same picture again. What the window asks for is drawn anyway.
TEST(FramePacer, APictureIsOwedOnlyForFramesRunOrTheWindowsAsking) {
    struct Case {
        const char* what;
        bool windowDirty;
        int framesRun, stillFrames;
        bool owed;
    };
    const Case cases[] = {
        {"a frame that moved", false, 1, 0, true},
        {"two frames run at once", false, 2, 0, true},
        {"woken early: no frame run", false, 0, 0, false},
        {"still, within the settling frames", false, 1, 3, true},
        {"still for longer", false, 1, 4, false},
        {"the window shown again", true, 0, 4, true},
    };
    for (const Case& c : cases) EXPECT_EQ(pictureOwed(c.windowDirty, c.framesRun, c.stillFrames, 3), c.owed) << c.what;
}

}  // namespace
}  // namespace zorvath::engine
