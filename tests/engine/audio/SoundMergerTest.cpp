/*
 * Checks that SoundMerger turns repeated plays of one file within a shown frame into a single
 * play, and that every caller still hears how it ended. The merger sits in front of a SilentAudio,
 * whose recorded calls show what really reached the backend. `beginShownFrame` opens a new frame
 * and switches merging on or off. `update` moves the clock through to the backend, and completions
 * come back into `events`.
 */
#include "engine/audio/SoundMerger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/SilentAudio.h"
#include "tests/support/TempDir.h"

namespace zorvath::engine {
namespace {

class SoundMergerTest : public ::testing::Test {
protected:
    SoundMergerTest() {
        for (const char* name : {"crack.mp3", "thud.mp3"}) zorvath::testing::writeFile(assets / name, "x");
        // Fixed lengths of 100 ms make the ends predictable, as the files hold nothing that could
        // be measured.
        backend.setDuration("crack.mp3", 100);
        backend.setDuration("thud.mp3", 100);
    }

    Audio::Completion note(const std::string& name) {
        return [this, name](bool completed) { events.push_back(name + (completed ? ":done" : ":stopped")); };
    }
    // Lists the plays that reached the backend, as file@channel; a call that was merged leaves no
    // entry, and a failed one shows @0.
    std::vector<std::string> plays() const {
        std::vector<std::string> out;
        for (const AudioCall& call : backend.calls()) {
            if (call.what == "playSound") out.push_back(call.file + "@" + std::to_string(call.channel));
        }
        return out;
    }

    zorvath::testing::TempDir assets;
    SilentAudio backend{assets.path()};
    // Declared after `backend`, which it is given on construction.
    SoundMerger merger{backend};
    std::vector<std::string> events;
};

TEST_F(SoundMergerTest, WhileMergingAFileStartedAgainJoinsThePlayAndEveryCallerHearsTheEnd) {
    merger.beginShownFrame(true);
    const int first = merger.playSound("crack.mp3", note("first"));
    // The joined caller gets the first play's channel, so either caller can stop the shared play
    // with it.
    EXPECT_EQ(merger.playSound("crack.mp3", note("second")), first);
    const int other = merger.playSound("thud.mp3", note("thud"));
    EXPECT_NE(other, first);
    EXPECT_EQ(plays(), (std::vector<std::string>{"crack.mp3@1", "thud.mp3@2"}));

    // The next shown frame plays it anew.
    merger.beginShownFrame(true);
    // Channels 1 and 2 are still busy because the clock has not moved, so the new play gets 3.
    EXPECT_EQ(merger.playSound("crack.mp3", note("third")), 3);
    merger.update(150);
    // All the plays began at the same time and end together; the joined caller is told along with
    // the first, before the thud.
    EXPECT_EQ(events, (std::vector<std::string>{"first:done", "second:done", "thud:done", "third:done"}));
}

TEST_F(SoundMergerTest, AStoppedPlayStopsForEveryCaller) {
    merger.beginShownFrame(true);
    const int channel = merger.playSound("crack.mp3", note("first"));
    merger.playSound("crack.mp3", note("second"));
    merger.stop(channel);
    merger.update(10);
    // One stop of the shared channel reaches both callers, each told once.
    EXPECT_EQ(events, (std::vector<std::string>{"first:stopped", "second:stopped"}));
}

TEST_F(SoundMergerTest, WithoutMergingOrAfterThePlayIsOverEachCallPlays) {
    merger.beginShownFrame(false);
    merger.playSound("crack.mp3", note("a"));
    merger.playSound("crack.mp3", note("b"));
    EXPECT_EQ(plays().size(), 2u);

    merger.beginShownFrame(true);
    merger.playSound("crack.mp3", note("c"));
    merger.update(150);  // over within the same shown frame
    // c ended at 100, before the clock reached 150, so there is no play left to join although the
    // shown frame is the same. d then runs from 150 to 250.
    merger.playSound("crack.mp3", note("d"));
    merger.update(300);
    EXPECT_EQ(plays().size(), 4u);
    EXPECT_EQ(events, (std::vector<std::string>{"a:done", "b:done", "c:done", "d:done"}));
}

TEST_F(SoundMergerTest, AFileThatDoesNotPlayIsTriedAgain) {
    merger.beginShownFrame(true);
    EXPECT_EQ(merger.playSound("missing.mp3", note("a")), 0);
    // A channel of 0 is not remembered as a play to join, so the second call goes to the backend
    // again.
    EXPECT_EQ(merger.playSound("missing.mp3", note("b")), 0);
    EXPECT_EQ(plays(), (std::vector<std::string>{"missing.mp3@0", "missing.mp3@0"}));
}

}  // namespace
}  // namespace zorvath::engine
