/*
 * Sends window events and keys to an engine by script, and checks their effect on the sounds, the
 * listeners, the dump and full screen. The recorded audio calls pile up over a test, so each check
 * compares the whole list so far and also shows that nothing extra was sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestEngine.h"

namespace zorvath::engine {
namespace {

using testing::TempDir;
using testing::TestEngine;

// Picks the pauses and resumes out of the recorded calls, in order, and leaves out the rest, such
// as the start of the music.
std::vector<std::string> pausesAndResumes(TestEngine& t) {
    std::vector<std::string> out;
    for (const auto& call : t.audio().calls()) {
        if (call.what == "pause" || call.what == "resume") out.push_back(call.what);
    }
    return out;
}

TEST(WindowEvents, MinimisedTheSoundsHoldAndComeBackOnlyWhenNothingElseHoldsThem) {
    TempDir dir;
    TestEngine t(dir.path());
    t.engine().audio().playStream("background-music.mp3");
    t.run("window focus-lost");
    EXPECT_TRUE(pausesAndResumes(t).empty()) << "only minimising holds the music";
    t.run("window minimise");
    EXPECT_EQ(pausesAndResumes(t), (std::vector<std::string>{"pause"}));
    t.run("window restore");
    EXPECT_EQ(pausesAndResumes(t), (std::vector<std::string>{"pause", "resume"}));

    // Paused by the game and minimised: back in the window the game's pause still holds them.
    t.engine().setFramesPerShownFrame(0);
    // Setting 0 frames has already sent the third entry, a pause. Minimising adds no second one,
    // and restoring sends no resume while the game still holds the sounds.
    t.run("window minimise\nwindow restore");
    EXPECT_EQ(pausesAndResumes(t), (std::vector<std::string>{"pause", "resume", "pause"}));
    t.engine().setFramesPerShownFrame(1);
    // The last hold is gone, so one resume follows.
    EXPECT_EQ(pausesAndResumes(t), (std::vector<std::string>{"pause", "resume", "pause", "resume"}));
}

TEST(WindowEvents, EveryListenerHearsThemAndTheDumpShowsTheWindow) {
    TempDir dir;
    TestEngine t(dir.path());
    std::vector<std::string> heard;
    for (const char* who : {"a", "b"}) {
        t.engine().addWindowListener(
            [&heard, who](const WindowEvent& e) { heard.push_back(std::string(who) + windowEventName(e.kind)); });
    }
    t.run("window minimise\nwindow focus-lost");
    // An event reaches both listeners, in the order they were added, before the next event is
    // sent.
    EXPECT_EQ(heard, (std::vector<std::string>{"aminimised", "bminimised", "afocusLost", "bfocusLost"}));
    const nlohmann::json window = t.engine().dump()["window"];
    EXPECT_EQ(window["minimised"], true);
    EXPECT_EQ(window["focused"], false);
    t.run("window restore\nwindow focus-gained");
    EXPECT_EQ(t.engine().dump()["window"]["minimised"], false);
    EXPECT_EQ(t.engine().dump()["window"]["focused"], true);
}

TEST(WindowEvents, F11AndAltEnterSwitchFullScreenOverEverythingElse) {
    TempDir dir;
    TestEngine t(dir.path());
    std::vector<bool> shown;
    t.engine().setFullscreenListener([&shown](bool on) { shown.push_back(on); });
    int keysHeard = 0;
    t.engine().addKeyListener([&keysHeard](const KeyEvent& k) {
        // Only the press is counted, so that its release doesn't make it two.
        if (k.phase == KeyEvent::Phase::Down) ++keysHeard;
        return true;
    });
    t.run("key f11");
    EXPECT_TRUE(t.engine().fullscreen());
    t.engine().alerts().show("Zorvath", "A question", {"Yes", "No"}, {});
    t.frames(1);
    t.run("key alt+enter");
    EXPECT_FALSE(t.engine().fullscreen()) << "not even an alert keeps the switch from the player";
    EXPECT_EQ(t.engine().alerts().shown().back().answer, std::nullopt) << "nor does Alt+Enter answer it";
    // The alert is answered first, so that the plain Enter goes to the game and not to the alert.
    // Each F11 down switches, even without a release between them, and the up does nothing: that
    // gives the last true and false.
    t.run("alert 1\nkey enter\nkey f11 down\nkey f11 down\nkey f11 up");
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(keysHeard, 1) << "only the plain Enter reaches the game";
    EXPECT_EQ(t.engine().dump()["window"]["fullscreen"], false);
}

}  // namespace
}  // namespace zorvath::engine
