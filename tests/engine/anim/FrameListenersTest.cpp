/*
 * Checks that frame listeners can be added and removed from inside a running frame: one removed
 * before its turn is skipped, and one added waits for the next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/FrameListeners.h"

namespace zorvath::engine {
namespace {

TEST(FrameListeners, ChangesMadeDuringAFrameTakeEffectAsTheyShould) {
    FrameListeners listeners;
    std::vector<std::string> log;
    // Declared ahead of the listeners because the first one refers to the other two ids before
    // they have been given out.
    FrameListenerId first = 0, second = 0, added = 0;
    first = listeners.add([&](double now) {
        log.push_back("first@" + std::to_string(int(now)));
        if (now == 1) {
            listeners.remove(second);  // not yet run this frame: it must not run
            added = listeners.add([&](double t) { log.push_back("added@" + std::to_string(int(t))); });
        }
        if (now == 2) listeners.remove(first);  // itself
    });
    second = listeners.add([&](double now) { log.push_back("second@" + std::to_string(int(now))); });

    listeners.run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first@1"}));
    listeners.run(2);
    listeners.run(3);
    // "added" has no entry for frame 1, in which it was made. "first" still logs frame 2, since it
    // removes itself after logging.
    EXPECT_EQ(log, (std::vector<std::string>{"first@1", "first@2", "added@2", "added@3"}));
    EXPECT_TRUE(listeners.remove(added));
    // The result tells whether the listener was still there, so a second removal gives false.
    EXPECT_FALSE(listeners.remove(added));
    EXPECT_EQ(listeners.count(), 0);
}

}  // namespace
}  // namespace zorvath::engine
