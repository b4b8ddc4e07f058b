#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Scope.h"
#include "engine/scene/Shapes.h"
#include "tests/support/TestEngine.h"

namespace zorvath::engine {
namespace {

using testing::TempDir;
using testing::TestEngine;

// Registers one of everything, each noting in `log` when it runs.
void RegisterEverything(Scope& scope, const DisplayPtr& box, std::vector<std::string>& log) {
    scope.performWithDelay(50, [&log] { log.push_back("timer"); });
    TransitionSpec slide;
    slide.time = 100;
    slide.x = 200;
    slide.onComplete = [&log] { log.push_back("transition"); };
    scope.transitionTo(box, slide);
    scope.addFrameListener([&log](double) { log.push_back("frame"); });
    scope.addKeyListener([&log](const KeyEvent&) { return log.push_back("key"), true; });
    scope.addZoomListener([&log](const ZoomGesture&) { return log.push_back("zoom"), true; });
    scope.addDumpSection("scoped", [] { return nlohmann::json("here"); });
}

TEST(Scope, CancelsEverythingItRegisteredInOneCallAndOnDestruction) {
    TempDir dir;
    TestEngine t(dir.path());
    Engine& e = t.engine();
    auto box = Rect::create(10, 10);
    e.stage().root()->insert(box);
    std::vector<std::string> log;
    // Something of the engine's own, outside the scope, stays.
    e.addKeyListener([&log](const KeyEvent&) { return log.push_back("unscoped key"), true; });

    auto scope = std::make_unique<Scope>(e);
    RegisterEverything(*scope, box, log);
    t.frames(1);
    t.run("key a\npinch 1 1 2\n");
    EXPECT_EQ(e.dump()["scoped"], "here");
    log.clear();

    scope->cancelAll();
    t.run("key a down\npinch 1 1 2\nwait 200\n");
    EXPECT_EQ(log, (std::vector<std::string>{"unscoped key"}));
    EXPECT_FALSE(e.dump().contains("scoped"));
    EXPECT_LT(box->x, 200) << "a cancelled transition stops where it is";
    EXPECT_EQ(e.timers().count() + e.transitions().count() + e.frameListeners().count(), 0);

    // Still usable after, and its destruction is a cancel too.
    log.clear();
    RegisterEverything(*scope, box, log);
    scope.reset();
    t.run("key a down\nwait 200\n");
    EXPECT_EQ(log, (std::vector<std::string>{"unscoped key"}));
    EXPECT_FALSE(e.dump().contains("scoped"));
}

// A listener that a listener before it removes in the same dispatch is not called: the screen that owned it
// may be gone.
TEST(Scope, AListenerRemovedDuringADispatchIsNotCalledAfter) {
    TempDir dir;
    TestEngine t(dir.path());
    Engine& e = t.engine();
    std::vector<std::string> log;
    auto screen = std::make_unique<Scope>(e);
    e.addKeyListener([&](const KeyEvent&) {
        log.push_back("closes the screen");
        screen.reset();
        return false;
    });
    screen->addKeyListener([&](const KeyEvent&) { return log.push_back("screen"), true; });
    e.addKeyListener([&](const KeyEvent&) { return log.push_back("last"), true; });
    t.run("key a down\n");
    EXPECT_EQ(log, (std::vector<std::string>{"closes the screen", "last"}));
}

}  // namespace
}  // namespace zorvath::engine
