#include <gtest/gtest.h>

#include <functional>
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

// A little of everything that runs on the clock: a repeating timer, a slow transition and a frame listener.
struct ClockWork {
    explicit ClockWork(Engine& e) : box(Rect::create(10, 10)) {
        e.stage().root()->insert(box);
        e.timers().performWithDelay(100, [this](int) { ++ticks; }, 0);
        TransitionSpec slide;
        slide.time = 700;
        slide.x = 500;
        e.transitions().to(box, slide);
        e.frameListeners().add([this](double now) { lastSeen = now; });
    }
    std::shared_ptr<Rect> box;
    int ticks = 0;
    double lastSeen = -1;
};

TEST(EngineFrame, TimeIsTheGameFrameCountAtEverySpeed) {
    // Two seconds of game at 1x, at 2x in half the shown frames and at 4x in a quarter: the same game.
    std::vector<std::string> outcomes;
    for (int speed : {1, 2, 4}) {
        TempDir dir;
        TestEngine t(dir.path());
        Engine& e = t.engine();
        ClockWork work(e);
        e.setFramesPerShownFrame(speed);
        t.frames(120 / speed);
        EXPECT_EQ(e.frameNumber(), 120u);
        EXPECT_DOUBLE_EQ(e.now(), 120 * Engine::kFrameMs);
        EXPECT_DOUBLE_EQ(work.lastSeen, e.now());
        outcomes.push_back(std::to_string(work.ticks) + " ticks, x " + std::to_string(work.box->x));
    }
    EXPECT_EQ(outcomes[0], "20 ticks, x 500.000000");
    EXPECT_EQ(outcomes[1], outcomes[0]);
    EXPECT_EQ(outcomes[2], outcomes[0]);
}

TEST(EngineFrame, PauseRunsNoGameFrameButStillDeliversInput) {
    TempDir dir;
    TestEngine t(dir.path());
    Engine& e = t.engine();
    ClockWork work(e);
    auto button = Rect::create(100, 100);
    button->x = button->y = 300;
    e.stage().root()->insert(button);
    int presses = 0;
    button->addTouchListener([&](TouchEvent& ev) {
        if (ev.phase == TouchPhase::Began) {
            ++presses;
            e.setFramesPerShownFrame(1);  // the resume button
        }
        return true;
    });
    t.frames(30);
    const double xAtPause = work.box->x;
    e.setFramesPerShownFrame(0);
    t.frames(60);
    EXPECT_EQ(e.frameNumber(), 30u);
    EXPECT_EQ(work.ticks, 5);
    EXPECT_EQ(work.box->x, xAtPause);
    EXPECT_FALSE(e.moved());

    t.run("down 1 300 300");
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(e.moved());
    EXPECT_EQ(e.frameNumber(), 30u);  // the press itself ran no game frame
    t.frames(1);
    EXPECT_EQ(e.frameNumber(), 31u);
    e.setFramesPerShownFrame(-3);
    EXPECT_EQ(e.framesPerShownFrame(), 0);
}

// The sounds of one shown frame under fast-forward: what several game frames start again plays once, as it
// would have sounded at 1x; pausing holds the sounds, and an alert still gets its answer.
TEST(EngineFrame, FastForwardPlaysASoundOncePerShownFrameAndPauseHoldsTheSounds) {
    TempDir dir;
    TestEngine t(dir.path());
    Engine& e = t.engine();
    int completions = 0;
    const FrameListenerId player =
        e.frameListeners().add([&](double) { e.audio().playSound("click.mp3", [&](bool) { ++completions; }); });
    auto plays = [&] {
        int n = 0;
        for (const AudioCall& call : t.audio().calls()) n += call.what == "playSound";
        return n;
    };
    t.frames(4);
    EXPECT_EQ(plays(), 4) << "at 1x every frame's sound plays";
    e.setFramesPerShownFrame(4);
    t.frames(2);
    EXPECT_EQ(e.frameNumber(), 12u);
    EXPECT_EQ(plays(), 6) << "at 4x once per shown frame";
    e.frameListeners().remove(player);
    e.setFramesPerShownFrame(1);
    t.waitMs(2000);
    EXPECT_EQ(completions, 12) << "every caller hears its sound end";

    auto what = [&] {
        std::vector<std::string> out;
        for (const AudioCall& call : t.audio().calls()) {
            if (call.what == "pause" || call.what == "resume") out.push_back(call.what);
        }
        return out;
    };
    e.setFramesPerShownFrame(0);
    e.setFramesPerShownFrame(0);
    int answer = 0;
    e.alerts().show("Zorvath", "Sure?", {"Yes", "No"}, [&](int button) { answer = button; });
    t.alerts().answerNext(2);
    t.frames(1);
    EXPECT_EQ(answer, 2) << "answered while paused";
    e.setFramesPerShownFrame(2);
    e.setFramesPerShownFrame(1);
    EXPECT_EQ(what(), (std::vector<std::string>{"pause", "resume"}));
}

// The physics step locks the world: what its callbacks change waits for the deferred phase right after it,
// within the same frame, in the order queued.
TEST(EngineFrame, ChangesDeferredDuringTheStepRunRightAfterItInOrder) {
    TempDir dir;
    TestEngine t(dir.path());
    Engine& e = t.engine();
    std::vector<std::string> log;
    auto note = [&](const std::string& what) {
        log.push_back(what + "@" + std::to_string(e.frameNumber()) + (e.insideStep() ? " inside" : ""));
    };
    int steps = 0;
    e.setPhysicsStep([&](double seconds) {
        EXPECT_DOUBLE_EQ(seconds, 1.0 / 60);
        if (++steps != 2) return;
        note("step");
        e.defer([&] {
            note("first");
            e.defer([&] { note("deferred by a change"); });
        });
        e.defer([&] { note("second"); });
        e.timers().performWithDelay(0, [&] { note("0 ms timer"); });
        EXPECT_EQ(log.size(), 2u) << "nothing runs inside defer";
    });
    // Outside a step: at the same phase of this frame, after the step.
    e.frameListeners().add([&](double) {
        if (steps == 0) e.defer([&] { note("from a listener"); });
    });
    EXPECT_FALSE(e.insideStep());
    t.frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"from a listener@1", "step@2 inside", "first@2", "second@2",
                                             "deferred by a change@2", "0 ms timer@3"}));
    // Deferred between frames: at the next frame's phase.
    e.defer([&] { note("between frames"); });
    EXPECT_EQ(log.size(), 6u);
    t.frames(1);
    EXPECT_EQ(log.back(), "between frames@4");
}

// The window draws only after a frame that can have changed the picture.
TEST(EngineFrame, MovedOnlyWhenSomethingRan) {
    TempDir dir;
    TestEngine t(dir.path());
    Engine& e = t.engine();
    t.frames(1);
    EXPECT_FALSE(e.moved());
    e.timers().performWithDelay(90, [] {});  // due in frame 7
    t.frames(5);
    EXPECT_FALSE(e.moved()) << "a pending timer moves nothing yet";
    t.frames(1);
    EXPECT_TRUE(e.moved()) << "the frame it fired in";
    t.frames(1);
    EXPECT_FALSE(e.moved());

    struct Case {
        const char* what;
        std::function<void()> start;
    };
    auto box = Rect::create(10, 10);
    e.stage().root()->insert(box);
    // Outlives the case that registers the listener, which reads it when it runs.
    FrameListenerId selfRemoving = 0;
    const std::vector<Case> cases = {
        {"input", [&] { e.queueInput(KeyEvent{"a"}); }},
        {"a transition", [&] {
             TransitionSpec s;
             s.time = 0;
             s.alpha = 0.5;
             e.transitions().to(box, s);
         }},
        {"a frame listener", [&] {
             selfRemoving = e.frameListeners().add([&](double) { e.frameListeners().remove(selfRemoving); });
         }},
        {"a deferred change", [&] { e.defer([] {}); }},
        {"a network completion", [&] { e.net().deliverLater([] {}); }},
        {"a physics step", [&] { e.setPhysicsStep([&e](double) { e.setPhysicsStep({}); }); }},
    };
    for (const Case& c : cases) {
        c.start();
        t.frames(1);
        if (!e.moved()) t.frames(1);  // what starts in a frame may first act on the next
        EXPECT_TRUE(e.moved()) << c.what;
        t.frames(2);
        EXPECT_FALSE(e.moved()) << c.what << " is over";
    }
}

}  // namespace
}  // namespace zorvath::engine
