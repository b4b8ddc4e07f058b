/*
 * Plays WAV and MP3 files through MixerAudio on a device without sound and checks when completions
 * run and what they are told. The fixture writes its files first, then opens the mixer on their
 * directory. Completions made by `note` append to `events`, and `runUntil` lets real time pass
 * while it calls `update`, the call through which they arrive. Fallbacks are seen in the log lines
 * and in the type of the object that `open` returns.
 */
#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/SilentAudio.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/support/TempDir.h"

namespace zorvath::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Runs against SDL's dummy sound driver, which plays in real time without a sound card.
class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads the variable when its audio starts, so it is set before `open`; the 1
        // overwrites a value already there.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        zorvath::testing::writeFile(assets / "short.wav", zorvath::testing::wavFile(44100, 2, 2205));  // 50 ms
        // 441000 frames at 44100 a second last ten seconds, longer than the six or so that
        // `runUntil` waits, so in these tests the file ends only by a stop.
        zorvath::testing::writeFile(assets / "long.wav", zorvath::testing::wavFile(44100, 2, 441000));
        audio = MixerAudio::open(assets.path(), [this](const std::string& line) { log.push_back(line); });
        // `open` falls back to a SilentAudio when it gets no device, and the tests would then
        // exercise the wrong class.
        ASSERT_EQ(dynamic_cast<SilentAudio*>(audio.get()), nullptr) << "the dummy device did not open";
    }

    // Updates like the frame loop until `events` has `count` entries or `frames` frames have passed.
    void runUntil(std::size_t count, int frames = 600) {
        for (int frame = 0; frame < frames && events.size() < count; ++frame) {
            SDL_Delay(10);
            audio->update(frame * 10.0);
        }
    }

    Audio::Completion note(const std::string& name) {
        return [this, name](bool completed) { events.push_back(name + ":" + (completed ? "done" : "stopped")); };
    }

    zorvath::testing::TempDir assets;
    std::vector<std::string> log;
    std::unique_ptr<Audio> audio;
    std::vector<std::string> events;
};

TEST_F(MixerAudioTest, SoundsAndMusicCompleteOnTheMainThreadThroughUpdate) {
    EXPECT_EQ(audio->playSound("short.wav", note("sound")), 1);
    // The same file plays as a sound and as the stream at once, because the stream has a channel
    // of its own.
    EXPECT_EQ(audio->playStream("short.wav", note("music")), Audio::kStreamChannel);
    runUntil(2);
    EXPECT_THAT(events, ::testing::UnorderedElementsAre("sound:done", "music:done"));
    EXPECT_EQ(audio->playSound("short.wav"), 1) << "the finished channel is free again";
}

TEST(MixerAudioAssets, PlaysTheGamesMp3Files) {
    const std::filesystem::path assets = ZORVATH_TEST_ASSETS_DIR;
    if (!std::filesystem::exists(assets / "click.mp3")) GTEST_SKIP() << "assets not built";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto audio = MixerAudio::open(assets);
    ASSERT_EQ(dynamic_cast<SilentAudio*>(audio.get()), nullptr);
    std::vector<bool> completions;
    ASSERT_NE(audio->playSound("click.mp3", [&](bool done) { completions.push_back(done); }), 0);
    ASSERT_EQ(audio->playStream("background-music.mp3", [&](bool done) { completions.push_back(done); }),
              Audio::kStreamChannel);
    // The loop leaves at the first completion and gives up after 300 waits of 10 ms, about three
    // seconds.
    for (int frame = 0; frame < 300 && completions.empty(); ++frame) {
        SDL_Delay(10);
        audio->update(frame * 10.0);
    }
    // A single `true` is the click's; an entry from the music would make the list longer.
    EXPECT_EQ(completions, std::vector<bool>{true}) << "the click ends, the music plays on";
}

TEST_F(MixerAudioTest, StopIsReportedOnceOnALaterUpdate) {
    const int sound = audio->playSound("long.wav", note("sound"));
    audio->playStream("long.wav", note("music1"));
    audio->playStream("long.wav", note("music2"));  // replaces music1
    audio->stop(sound);
    audio->stop(sound);
    audio->stop(Audio::kStreamChannel);
    // Neither `stop` nor the replacement of a stream runs a completion itself; the three reports
    // wait for `update`.
    EXPECT_TRUE(events.empty());
    runUntil(3);
    EXPECT_THAT(events, ::testing::UnorderedElementsAre("sound:stopped", "music1:stopped", "music2:stopped"));
    // With three events in, a count of four keeps the loop going for all 20 frames, about 200 ms
    // in which a doubled report would show.
    runUntil(4, 20);  // nothing more may come
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(MixerAudioTest, MissingFilesAndASecondMixerFallBackQuietly) {
    EXPECT_EQ(audio->playSound("nothere.mp3"), 0);
    EXPECT_EQ(audio->playStream("nothere.mp3"), 0);
    EXPECT_THAT(log, ElementsAre(HasSubstr("nothere.mp3"), HasSubstr("nothere.mp3")));

    std::vector<std::string> secondLog;
    const auto second = MixerAudio::open(assets.path(), [&](const std::string& line) { secondLog.push_back(line); });
    // The first mixer is still open here, so the second gets the silent fallback and says so in
    // its log.
    EXPECT_NE(dynamic_cast<SilentAudio*>(second.get()), nullptr);
    EXPECT_THAT(secondLog, ElementsAre(HasSubstr("silently")));
}

}  // namespace
}  // namespace zorvath::engine
