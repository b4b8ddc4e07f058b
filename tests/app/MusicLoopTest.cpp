/*
 * Plays the whole game on the headless engine's clock and checks the background music by the
 * recorded audio calls: the pause between repeats, the audio switch, and the trip to the game
 * screen and back. MusicRun seeds the store and shortens the track; each test then starts the app
 * itself.
 */
#include <gtest/gtest.h>

#include "tests/app/AppRun.h"

namespace zorvath {
namespace {

using testing::AppRun;
using testing::tapAt;
namespace spots = testing;

constexpr double kTrackMs = 2000;
constexpr double kFrame = engine::Engine::kFrameMs;

// A later launch (no help in the way) with a short music track.
struct MusicRun : AppRun {
    // Both calls must come before start(), which begins the first play.
    MusicRun() {
        seedAllOpen();
        t.audio().setDuration("background-music.mp3", kTrackMs);
    }
    std::vector<engine::AudioCall> plays() { return calls("playStream"); }
};

TEST(MusicLoop, RepeatsWithOneSecondOfSilenceBetweenPlays) {
    MusicRun run;
    run.start();
    ASSERT_EQ(run.plays().size(), 1u);
    EXPECT_EQ(run.plays()[0].file, "background-music.mp3");
    const auto volumes = run.calls("setVolume");
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0].channel, run.plays()[0].channel);
    EXPECT_EQ(volumes[0].volume, 0.5);

    // 2900 ms in: the track ended at 2000 and its restart is due at 3000.
    run.t.waitMs(kTrackMs + 900);
    EXPECT_EQ(run.plays().size(), 1u);  // still in the gap
    EXPECT_TRUE(run.app->musicGapPending());
    // By 6100 ms plays have begun near 0, 3000 and 6000; a fourth would come near 9000.
    run.t.waitMs(kTrackMs + 1200);
    const auto plays = run.plays();
    ASSERT_EQ(plays.size(), 3u);
    for (std::size_t i = 1; i < plays.size(); ++i) {
        const double gap = plays[i].timeMs - plays[i - 1].timeMs - kTrackMs;
        EXPECT_GE(gap, 1000);
        EXPECT_LE(gap, 1000 + 2 * kFrame);
    }
}

TEST(MusicLoop, SwitchingAudioOffInTheGapCancelsTheRestart) {
    MusicRun run;
    run.start();
    // 2300 ms falls inside the gap, which runs from 2000 to 3000.
    run.t.waitMs(kTrackMs + 300);
    ASSERT_TRUE(run.app->musicGapPending());
    run.t.run(tapAt(spots::kAudioSwitch));
    EXPECT_FALSE(run.app->globals().isAudioOn);
    EXPECT_TRUE(run.app->musicStopped());
    EXPECT_FALSE(run.app->musicGapPending());
    const auto& audio = *run.levelsScreen().audioSwitch;
    EXPECT_FALSE(audio.child(1)->isVisible);
    EXPECT_TRUE(audio.child(2)->isVisible);
    // Long enough for three cycles of 3000 ms, so a restart that slipped through would show.
    run.t.waitMs(10000);
    EXPECT_EQ(run.plays().size(), 1u);
}

TEST(MusicLoop, SwitchingAudioOnStartsTheTrackAtOnce) {
    MusicRun run;
    run.start();
    run.t.run(tapAt(spots::kAudioSwitch));
    ASSERT_EQ(run.calls("stop").size(), 1u);
    EXPECT_EQ(run.calls("stop")[0].channel, run.plays()[0].channel);
    run.t.waitMs(500);
    // A press without its release: the switch acts on touch down, and the finger is lifted after
    // the checks.
    run.t.run("down 1 912 592");
    ASSERT_EQ(run.plays().size(), 2u);
    EXPECT_NEAR(run.plays()[1].timeMs, run.t.engine().now(), kFrame + 1e-6);
    EXPECT_TRUE(run.app->globals().isAudioOn);
    EXPECT_TRUE(run.levelsScreen().audioSwitch->child(1)->isVisible);
    run.t.run("up 1 912 592");
}

TEST(MusicLoop, QuickOffAndOnLeavesOneTrackPlaying) {
    // Off and on within one frame: the stopped track's end arrives after the new one started, and must not
    // schedule a restart over it.
    MusicRun run;
    // A minute-long track can't end by itself within the 5000 ms below, so a pending gap could
    // come from the stopped play alone.
    run.t.audio().setDuration("background-music.mp3", 60000);
    run.start();
    engine::TouchEvent flip;
    flip.phase = engine::TouchPhase::Began;
    flip.target = run.levelsScreen().audioSwitch.get();
    // Called directly, so that no frame runs between the two flips.
    run.app->SetAudio(flip);
    run.app->SetAudio(flip);
    run.t.waitMs(5000);
    EXPECT_EQ(run.plays().size(), 2u);
    EXPECT_FALSE(run.app->musicGapPending());
}

TEST(MusicLoop, StoppedOnTheGameScreenAndBackOnReturnOnlyWhenAudioIsOn) {
    for (const bool audioOn : {true, false}) {
        MusicRun run;
        run.start();
        if (!audioOn) run.t.run(tapAt(spots::kAudioSwitch));
        run.t.waitMs(kTrackMs + 300);  // in the gap when audio is on
        run.t.run(tapAt(spots::kLevelButton[0]) + "wait 100");
        ASSERT_EQ(run.app->screenName(), "game");
        EXPECT_TRUE(run.app->musicStopped());
        EXPECT_FALSE(run.app->musicGapPending());
        const std::size_t before = run.plays().size();
        // More than one 3000 ms cycle, so music left running would add a play.
        run.t.waitMs(5000);
        EXPECT_EQ(run.plays().size(), before) << audioOn;

        run.t.run(tapAt(spots::kReturnButton));
        const double returnedAt = run.t.engine().now();
        // The stopped state is lifted even with audio off; whether a play follows depends on the
        // switch.
        EXPECT_FALSE(run.app->musicStopped());
        if (audioOn) {
            ASSERT_EQ(run.plays().size(), before + 1);
            EXPECT_NEAR(run.plays().back().timeMs, returnedAt, kFrame + 1e-6);
        } else {
            run.t.waitMs(5000);
            EXPECT_EQ(run.plays().size(), before);
        }
    }
}

}  // namespace
}  // namespace zorvath
