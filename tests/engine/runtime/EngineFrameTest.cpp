#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Shapes.h"
#include "tests/support/TestEngine.h"

namespace zorvath::engine {
namespace {

using testing::TempDir;
using testing::TestEngine;

// Whatever the game starts inside a frame (from a touch, a timer or a per-frame listener) first acts on the
// next frame, even when it is due at once.
TEST(EngineFrame, WorkStartedInAFrameWaitsForTheNext) {
    TempDir dir;
    TestEngine t(dir.path());
    Engine& e = t.engine();
    std::vector<std::string> log;
    auto note = [&](const std::string& what) { log.push_back(what + "@" + std::to_string(e.frameNumber())); };

    auto box = Rect::create(100, 100);
    box->x = 100;
    box->y = 100;
    e.stage().root()->insert(box);
    box->addTouchListener([&](TouchEvent& ev) {
        if (ev.phase != TouchPhase::Began) return true;
        note("touch");
        e.timers().performWithDelay(0, [&] {
            note("timer");
            e.timers().performWithDelay(0, [&] { note("timer from timer"); });
        });
        TransitionSpec jump;
        jump.time = 0;
        jump.x = 300;
        jump.onComplete = [&] { note("transition"); };
        e.transitions().to(box, jump);
        return true;
    });
    FrameListenerId listener = 0;
    listener = e.frameListeners().add([&](double) {
        if (log.empty()) return;
        note("listener");
        e.frameListeners().remove(listener);
        e.timers().performWithDelay(0, [&] { note("timer from listener"); });
    });

    t.run("down 1 100 100");
    const auto touchFrame = e.frameNumber();
    EXPECT_EQ(box->x, 100);
    t.frames(2);
    const auto f = [&](std::uint64_t n) { return std::to_string(touchFrame + n); };
    // Within a frame: input, timers, transitions, per-frame listeners.
    EXPECT_EQ(log, (std::vector<std::string>{"touch@" + f(0), "listener@" + f(0), "timer@" + f(1),
                                             "timer from listener@" + f(1), "transition@" + f(1),
                                             "timer from timer@" + f(2)}));
    EXPECT_EQ(box->x, 300);
}

}  // namespace
}  // namespace zorvath::engine
