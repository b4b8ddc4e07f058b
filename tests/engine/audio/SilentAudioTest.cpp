/*
 * Checks SilentAudio against a clock that the tests set by hand through `update`, so no real time
 * passes. A play is timed from the last clock value given, and its completion runs inside the
 * `update` that reaches its end or follows its stop. Lengths come from `setDuration`, from a file
 * that can be read, or from a default. The fixture gathers completions in `events` and messages in
 * `log`, and recorded calls are read back as JSON.
 */
#include "engine/audio/SilentAudio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/engine/audio/AudioFixtures.h"
#include "tests/support/TempDir.h"

namespace zorvath::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class SilentAudioTest : public ::testing::Test {
protected:
    SilentAudioTest() {
        for (const char* name : {"a.mp3", "b.mp3", "c.mp3", "background-music.mp3"}) {
            // The content has no readable length, so these files last as long as `setDuration` or
            // the default says.
            zorvath::testing::writeFile(assets / name, "not decodable");
        }
        // 2000 frames at 8000 a second last 250 ms.
        zorvath::testing::writeFile(assets / "quarter.wav", zorvath::testing::wavFile(8000, 1, 2000));
    }

    // A completion that writes "<name>:<completed>" into `events`.
    Audio::Completion note(const std::string& name) {
        return [this, name](bool completed) { events.push_back(name + ":" + (completed ? "done" : "stopped")); };
    }

    zorvath::testing::TempDir assets;
    std::vector<std::string> log;
    // Declared after `assets`, since members are built in this order and the initialiser reads its
    // path.
    SilentAudio audio{assets.path(), [this](const std::string& line) { log.push_back(line); }};
    std::vector<std::string> events;
};

TEST_F(SilentAudioTest, CompletionsRunInOrderOfEndingOnlyInsideUpdate) {
    audio.setDuration("a.mp3", 300);
    audio.setDuration("b.mp3", 100);
    audio.setDuration("c.mp3", 300);
    audio.update(0);
    // Sounds take the lowest free channel, counted from 1; 0 is kept for a play that failed.
    EXPECT_EQ(audio.playSound("a.mp3", note("a")), 1);
    EXPECT_EQ(audio.playSound("b.mp3", note("b")), 2);
    EXPECT_EQ(audio.playSound("c.mp3", note("c")), 3);

    // Started at 0 with a length of 100, b is still playing at 99 and ends at exactly 100.
    audio.update(99);
    EXPECT_TRUE(events.empty());
    audio.update(100);
    EXPECT_THAT(events, ElementsAre("b:done"));
    // b's channel is free again and is the lowest one.
    audio.update(150);
    EXPECT_EQ(audio.playSound("b.mp3", note("b2")), 2);  // ends at 250
    // One jump passes three ends: b2 at 250 comes first, then a and c, both at 300, in the order
    // they were started.
    audio.update(400);
    EXPECT_THAT(events, ElementsAre("b:done", "b2:done", "a:done", "c:done"));
}

TEST_F(SilentAudioTest, StopReportsStoppedOnceOnTheNextUpdate) {
    audio.update(0);
    const int channel = audio.playSound("a.mp3", note("a"));
    audio.update(100);
    audio.stop(channel);
    // The second stop comes before the first is reported and must not queue another report.
    audio.stop(channel);
    EXPECT_TRUE(events.empty()) << "stop must not run the completion itself";
    audio.update(116);
    EXPECT_THAT(events, ElementsAre("a:stopped"));
    audio.update(5000);
    // The channel was freed long ago, so this stop has no play to end and adds no event.
    audio.stop(channel);
    audio.update(5016);
    EXPECT_THAT(events, ElementsAre("a:stopped"));
}

TEST_F(SilentAudioTest, ANewStreamStopsTheOldOneAndStopAllStopsEverything) {
    audio.update(0);
    EXPECT_EQ(audio.playStream("background-music.mp3", note("music1")), Audio::kStreamChannel);
    EXPECT_EQ(audio.playStream("background-music.mp3", note("music2")), Audio::kStreamChannel);
    audio.playSound("a.mp3", note("a"));
    audio.update(16);
    // Only the replaced stream has ended; music2 and the sound run on until `stopAll`.
    EXPECT_THAT(events, ElementsAre("music1:stopped"));
    audio.stopAll();
    audio.update(32);
    EXPECT_THAT(events, ElementsAre("music1:stopped", "music2:stopped", "a:stopped"));
}

TEST_F(SilentAudioTest, StreamsLastTheirDefaultAndACompletionMayPlayAgain) {
    // The music loop: each end schedules the next play from inside the completion.
    int plays = 0;
    // A std::function can be named inside its own lambda, which lets the completion pass itself on
    // to the next play.
    std::function<void(bool)> loop = [&](bool) {
        ++plays;
        audio.playStream("background-music.mp3", loop);
    };
    audio.update(0);
    audio.playStream("background-music.mp3", loop);
    // The bound is inclusive, so the third end is still reached. `plays` counts ends, not starts:
    // the third end begins a fourth play that is not counted.
    for (double t = 0; t <= 3 * SilentAudio::kDefaultStreamMs; t += 1000) audio.update(t);
    EXPECT_EQ(plays, 3);
}

TEST_F(SilentAudioTest, UsesTheRealLengthOfAReadableFile) {
    // Starting the clock at 1000 shows that lengths count from the moment of the play: 1000 + 250
    // gives an end at 1250.
    audio.update(1000);
    audio.playSound("quarter.wav", note("wav"));
    audio.playSound("a.mp3", note("unreadable"));
    audio.update(1249);
    EXPECT_TRUE(events.empty());
    audio.update(1250);
    EXPECT_THAT(events, ElementsAre("wav:done"));
    audio.update(1000 + SilentAudio::kDefaultSoundMs);
    EXPECT_THAT(events, ElementsAre("wav:done", "unreadable:done"));
}

TEST_F(SilentAudioTest, MissingFileIsLoggedAndPlaysNothing) {
    audio.update(0);
    EXPECT_EQ(audio.playSound("nothere.mp3", note("x")), 0);
    EXPECT_EQ(audio.playStream("nothere.mp3", note("y")), 0);
    // A play that failed never calls its completion, not even with `false`, however far the clock
    // moves.
    audio.update(100000);
    EXPECT_TRUE(events.empty());
    ASSERT_EQ(log.size(), 2u);
    // The message holds the full path that was looked up, not just the name asked for.
    EXPECT_THAT(log[0], HasSubstr((assets / "nothere.mp3").string()));
}

TEST_F(SilentAudioTest, RecordsEveryCallWithChannelVolumeAndTime) {
    audio.update(40);
    const int channel = audio.playSound("a.mp3");
    audio.setVolume(channel, 0.5);
    audio.update(80);
    // A volume above 1 is brought down to 1, and the recorded call holds the value after that, not
    // the 3.
    audio.setVolume(Audio::kStreamChannel, 3);
    audio.stop(channel);
    // A failed play is recorded too, with channel 0.
    audio.playSound("missing.mp3");

    // Each time is that of the last `update`, 40 or 80. The comparison is of JSON values, so the
    // order of keys does not matter.
    EXPECT_EQ(audio.toJson(), nlohmann::json::parse(R"([
        {"what": "playSound", "file": "a.mp3", "channel": 1, "timeMs": 40.0},
        {"what": "setVolume", "channel": 1, "volume": 0.5, "timeMs": 40.0},
        {"what": "setVolume", "channel": 32, "volume": 1.0, "timeMs": 80.0},
        {"what": "stop", "channel": 1, "timeMs": 80.0},
        {"what": "playSound", "file": "missing.mp3", "channel": 0, "timeMs": 80.0}
    ])"));
}

TEST_F(SilentAudioTest, WithoutRecordingItKeepsNothingButStillCompletes) {
    SilentAudio muted{assets.path(), {}, SilentAudio::Recording::Off};
    const int channel = muted.playSound("a.mp3", note("a"));
    muted.setVolume(channel, 0.5);
    muted.stop(channel);
    // Switching the recording off affects `calls()` alone; the stop is still reported through
    // `update`.
    muted.update(10);
    EXPECT_EQ(channel, 1);
    EXPECT_TRUE(muted.calls().empty());
    EXPECT_THAT(events, ElementsAre("a:stopped"));
}

TEST_F(SilentAudioTest, RunsOutOfChannelsGracefully) {
    audio.update(0);
    for (int i = 1; i <= Audio::kSoundChannels; ++i) ASSERT_EQ(audio.playSound("a.mp3"), i);
    // With every sound channel taken the play is refused with 0, and its completion is not called,
    // as the empty `events` shows at the end.
    EXPECT_EQ(audio.playSound("a.mp3", note("extra")), 0);
    // The stream's channel is not drawn from the sound channels, so it is still free.
    EXPECT_EQ(audio.playStream("background-music.mp3"), Audio::kStreamChannel);
    audio.update(SilentAudio::kDefaultSoundMs);
    // All the sounds started at 0 with the default length, so by now they are over and the lowest
    // channel is handed out again.
    EXPECT_EQ(audio.playSound("a.mp3"), 1);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace zorvath::engine
