/*
 * Checks the order in which a ScreenStack calls its screens for keys, frames, entering and
 * leaving. Several LoggedScreens write into one shared log, so a single comparison covers both
 * which screens were called and in what order. Tests clear the log after pushing when the enter
 * lines are not what they check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/ScreenStack.h"
#include "tests/support/TestEngine.h"

namespace zorvath {
namespace {

using testing::TempDir;
using testing::TestEngine;

// A screen that writes what the stack asks of it into one shared log.
class LoggedScreen : public Screen {
public:
    // takes is the one key name for which input() returns true; with the default empty string,
    // named keys pass through to the screen below. frames is the fixed answer to wantsFrames().
    LoggedScreen(std::vector<std::string>& log, std::string name, std::string takes = "", bool frames = false)
        : log_(log), name_(std::move(name)), takes_(std::move(takes)), frames_(frames) {}
    std::string name() const override { return name_; }
    void enter() override { log_.push_back("enter " + label()); }
    void leave() override { log_.push_back("leave " + label()); }
    bool wantsFrames() const override { return frames_; }
    void frame(double) override { log_.push_back("frame " + label()); }
    bool input(const engine::KeyEvent& key) override {
        log_.push_back(key.keyName + " to " + label());
        return key.keyName == takes_;
    }

private:
    // An empty name marks a window, which the stack passes over when it reports its own name. The
    // log still needs a readable word for it.
    std::string label() const { return name_.empty() ? "window" : name_; }
    std::vector<std::string>& log_;
    std::string name_, takes_;
    bool frames_;
};

// Member order matters: the engine is built on the directory's path and the stack on the engine.
struct StackRun {
    TempDir dir;
    TestEngine t{dir.path()};
    ScreenStack stack{t.engine()};
    std::vector<std::string> log;
};

TEST(ScreenStack, KeysGoFromTheTopDownUntilOneIsTaken) {
    StackRun run;
    run.stack.push(std::make_shared<LoggedScreen>(run.log, "levels", "escape"));
    run.stack.push(std::make_shared<LoggedScreen>(run.log, "", "enter"));
    run.log.clear();

    EXPECT_TRUE(run.stack.input({"escape", engine::KeyEvent::Phase::Up}));
    EXPECT_TRUE(run.stack.input({"enter", engine::KeyEvent::Phase::Up}));
    EXPECT_FALSE(run.stack.input({"left", engine::KeyEvent::Phase::Up}));
    // Refusing a key still leaves a log line. "escape" is refused by the window and taken by
    // levels, "enter" stops at the window and never reaches levels, and "left" is refused by both,
    // so input() returns false.
    EXPECT_EQ(run.log, (std::vector<std::string>{"escape to window", "escape to levels", "enter to window",
                                                 "left to window", "left to levels"}));
}

TEST(ScreenStack, TheDumpNamesTheTopmostWholeScreenAndAReplacementKeepsTheWindowsAbove) {
    StackRun run;
    EXPECT_EQ(run.stack.name(), "");
    auto levels = std::make_shared<LoggedScreen>(run.log, "levels");
    auto window = std::make_shared<LoggedScreen>(run.log, "");
    auto game = std::make_shared<LoggedScreen>(run.log, "game", "escape");
    run.stack.push(levels);
    run.stack.push(window);
    EXPECT_EQ(run.stack.name(), "levels");

    // The new screen takes the old one's place in the order, not the top. Pushing game instead
    // would give the same name(), so the key test below is what proves the position.
    run.stack.replace(*levels, game);
    EXPECT_EQ(run.stack.name(), "game");
    EXPECT_FALSE(run.stack.contains(*levels));
    // The window is still above the game: a key reaches it first.
    run.log.clear();
    run.stack.input({"escape", engine::KeyEvent::Phase::Up});
    EXPECT_EQ(run.log, (std::vector<std::string>{"escape to window", "escape to game"}));
}

TEST(ScreenStack, EachScreenEntersOnceAndLeavesOnce) {
    StackRun run;
    auto levels = std::make_shared<LoggedScreen>(run.log, "levels");
    auto game = std::make_shared<LoggedScreen>(run.log, "game");
    auto window = std::make_shared<LoggedScreen>(run.log, "");
    run.stack.push(levels);
    run.stack.push(window);
    run.stack.replace(*levels, game);
    // Already on the stack: the old one goes, the new one does not enter twice.
    run.stack.push(levels);
    // The stack is game, window, levels at this point. Replacing game with a screen already
    // present must drop game without adding a second levels, so one screen is left after the
    // window goes.
    run.stack.replace(*game, levels);
    run.stack.remove(*window);
    run.stack.remove(*window);  // no longer there: nothing
    // A replacement logs the old screen's leave before the new one's enter. levels enters twice in
    // all, but only because it had left in between.
    EXPECT_EQ(run.log, (std::vector<std::string>{"enter levels", "enter window", "leave levels", "enter game",
                                                 "enter levels", "leave game", "leave window"}));
    EXPECT_EQ(run.stack.size(), 1u);
    EXPECT_EQ(run.stack.name(), "levels");
}

TEST(ScreenStack, FramesRunOnlyWhileAScreenOnTheStackWantsThem) {
    StackRun run;
    auto& frameListeners = run.t.engine().frameListeners();
    const int before = frameListeners.count();
    auto levels = std::make_shared<LoggedScreen>(run.log, "levels");
    auto replay = std::make_shared<LoggedScreen>(run.log, "replay", "", true);
    run.stack.push(levels);
    EXPECT_EQ(frameListeners.count(), before);

    run.stack.push(replay);
    run.log.clear();
    run.t.frames(2);
    // Two frames give two lines, all from replay: levels is on the stack too but answers false to
    // wantsFrames(), so it gets no frame calls.
    EXPECT_EQ(run.log, (std::vector<std::string>{"frame replay", "frame replay"}));

    run.stack.remove(*replay);
    run.log.clear();
    run.t.frames(2);
    EXPECT_TRUE(run.log.empty());
    // The count being back at its starting value shows that the stack leaves no listener on the
    // engine once no screen wants frames.
    EXPECT_EQ(frameListeners.count(), before);
}

}  // namespace
}  // namespace zorvath
