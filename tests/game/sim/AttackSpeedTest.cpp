/*
 * Plays attacks at different speeds, in slow motion and through pauses, and checks that the
 * controls act as they should and that the outcome does not depend on them. Two clocks run side by
 * side: shown frames, which the tests step, and game frames, which the engine counts, with 0, 1, 2
 * or 4 of them to a shown frame, or one in four in slow motion. The outcome tests play whole
 * attacks through AttackRun and compare the results as JSON; the others use the fixture directly
 * and look at one control at a time.
 */
#include "game/sim/AttackSpeed.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "game/editor/SelectionHandle.h"
#include "game/outcome/Kingdom.h"
#include "game/outcome/Score.h"
#include "game/sim/SimMode.h"
#include "tests/game/EditorFixture.h"
#include "tests/support/ScreenshotCheck.h"

namespace zorvath::testing {
namespace {

// Test level 1 with a castle where its split rock and its bomb come down: stone blocks with a column on
// top and mud bricks beside them, left of the figures.
class AttackSpeed : public Editor {
protected:
    void SetUp() override {
        globals.infiniteMaterial = true;
        Editor::SetUp();
        s().toolbar.pieceLength = SMALL_PLANK_LENGTH;
        // The blocks of each stack are placed from the ground up, since y grows downwards: 660 is
        // the lowest, 540 the highest, and the column at 465 comes last, on top of them.
        for (const Point at : {Point{540, 660}, Point{540, 600}, Point{750, 660}, Point{750, 600}, Point{750, 540}}) {
            ASSERT_NE(Tap(STONE_MODE, at), nullptr);
        }
        for (const Point at : {Point{615, 675}, Point{615, 645}, Point{615, 615}}) {
            ASSERT_NE(Tap(MUD_MODE, at), nullptr);
        }
        ASSERT_NE(Tap(COLUMN_MODE, {750, 465}), nullptr);
        s().editing.currentTool = NO_TOOL;
        RemoveRotationHandle(s());
    }

    const ToolbarButtons& bar() { return s().toolbar.buttons; }
    // Taps the middle of the button's bounds on the screen, so it works wherever the button has
    // slid to: bounds from 100 to 140 are tapped at 120.
    void Press(const engine::DisplayPtr& button) {
        const engine::Bounds b = button->contentBounds();
        game.run("tap " + std::to_string((b.xMin + b.xMax) / 2) + " " + std::to_string((b.yMin + b.yMax) / 2));
    }
    // The start button, then the shown frames until the camera is at the camp and the controls are in.
    void StartAttack() {
        Press(bar().startButton.button);
        // The speed button becoming active is the sign that the attack has begun. The limit of 200
        // shown frames keeps a start that never gets there from hanging the test.
        for (int i = 0; i < 200 && !bar().speedButton.isActive; ++i) game.frames(1);
        ASSERT_TRUE(bar().speedButton.isActive);
        game.waitMs(150);  // the buttons' slide
    }
    // Game frames run for each shown frame as the engine itself reports it: 0 while paused,
    // otherwise 1, 2 or 4 by the chosen speed. It can differ from sim.attackSpeed, which keeps the
    // choice during a pause.
    int Speed() { return game.engine().dump()["framesPerShownFrame"]; }

    // Everything the attack decides: where every body is, what is damaged or gone, and the outcome. Taken in
    // the game frame the attack ends in, whatever the speed.
    nlohmann::json Outcome() {
        const nlohmann::json dump = game.engine().dump();
        nlohmann::json damage = nlohmann::json::array();
        for (const auto* list : {&s().world.lines, &s().world.brickblocks}) {
            for (const PiecePtr& p : *list) {
                // Pieces without an id are entered as 0. The order of the lists is part of the
                // comparison, so two runs agree only if their pieces also stand in the same order.
                damage.push_back({p->id.value_or(0), p->index, p->isVisible, p->isRemoved()});
            }
        }
        for (const Character& c : s().world.characters) damage.push_back({c.myName, c.figure->index, c.isDead});
        const ScoreSheet score = ComputeScore(s().world.characters, *s().scene.levelData, s().budget.totalMaterial);
        // The game frame number is compared too, so an attack has to last exactly as many game
        // frames at every speed, not just end alike.
        return {{"frame", dump["frame"]},
                {"world", dump["game"]["simulation"]["world"]},
                {"brokenPieces", dump["game"]["simulation"]["brokenPieces"]},
                {"characters", dump["game"]["characters"]},
                {"damage", damage},
                {"stands", IsKing_QueenAlive(s().world.characters).stands},
                {"levelScore", score.levelScore}};
    }
};

// Declared ahead because Player takes an AttackRun and AttackRun::Play takes a Player.
class AttackRun;
// A way to play the attack: what to press, if anything, before each shown frame.
using Player = std::function<void(AttackRun&, long shownFrame)>;

// A fixture that a test makes and runs by hand, so that one test can play several attacks, each in
// a game of its own, and compare them.
class AttackRun : public AttackSpeed {
public:
    // GoogleTest leaves TestBody pure virtual, and without this empty one the class could not be
    // instantiated.
    void TestBody() override {}
    // The attack from the start button to its end, played by `player`.
    nlohmann::json Play(const Player& player) {
        // The framework calls SetUp just for the tests it runs itself, so an object made by hand
        // has to do it here, before the attack is started.
        SetUp();
        StartAttack();
        long shown = 0;
        // Far beyond the two shots' rules, at the slowest pace with every pause.
        while (bar().speedButton.isActive && shown < 20000) {
            // The number passed on counts turns of this loop. A player may run frames of its own,
            // and those are not counted: after a pause of 30 frames the next number is still just
            // one higher.
            player(*this, shown++);
            game.frames(1);
        }
        EXPECT_FALSE(bar().speedButton.isActive) << "the attack never ended";
        EXPECT_EQ(Speed(), 1) << "the end of the attack runs at 1x";
        return Outcome();
    }
    void PressSpeed() { Press(bar().speedButton.button); }
    // A finger on the slow-motion button for that many shown frames.
    void HoldSlowButton(long frames) {
        // The finger goes down and comes up at the same place under the same number, so the two
        // commands belong to one touch, held for the frames in between.
        const engine::Bounds b = bar().slowButton->contentBounds();
        const std::string at = std::to_string((b.xMin + b.xMax) / 2) + " " + std::to_string((b.yMin + b.yMax) / 2);
        game.run("down 4 " + at);
        game.frames(frames);
        game.run("up 4 " + at);
    }
    void Key(const std::string& name) { game.run("key " + name); }
    void Frames(long n) { game.frames(n); }
};

// Plays at one steady speed. The presses all come before the first shown frame: none leaves 1x,
// one gives 2x and two give 4x.
nlohmann::json PlayAt(int presses) {
    return AttackRun().Play([presses](AttackRun& run, long shown) {
        if (shown != 0) return;
        for (int i = 0; i < presses; ++i) run.PressSpeed();
    });
}

TEST(AttackSpeedOutcome, TheSameCastleFallsTheSameAtEverySpeedAndThroughEveryPause) {
    const nlohmann::json at1x = PlayAt(0);
    // The castle takes the attack: the comparison is of something.
    bool damaged = !at1x["brokenPieces"].empty();
    // The second value of an entry is the picture index, of a piece or of a character's figure;
    // anything other than 1 counts as damage. Without some damage, equal outcomes would prove
    // little.
    for (const auto& entry : at1x["damage"]) damaged |= entry[1] != 1;
    ASSERT_TRUE(damaged) << at1x["damage"];

    // JSON values are compared exactly, positions included and with no tolerance, so the smallest
    // drift in the physics between two speeds fails the test.
    EXPECT_EQ(PlayAt(1), at1x) << "2x";
    EXPECT_EQ(PlayAt(2), at1x) << "4x";

    // Pauses at random shown frames, of random length, at random speeds, by the button and by the keys.
    std::mt19937 random(22);
    long nextChange = 0;
    const nlohmann::json mixed = AttackRun().Play([&](AttackRun& run, long shown) {
        if (shown < nextChange) return;
        // Of the four draws, 0 presses the button, 1 presses the key, and both 2 and 3 pause, so
        // about half of the changes are pauses, of 0 to 39 shown frames.
        switch (random() % 4) {
            case 0: run.PressSpeed(); break;
            case 1: run.Key("f"); break;
            default: {
                run.Key("space");
                run.Frames(long(random() % 40));
                run.Key("space");
            }
        }
        // A draw of 25 at turn 10 puts the next change at turn 35, and the turns between pass
        // untouched. A draw of 0 allows another change on the very next turn.
        nextChange = shown + long(random() % 90);
    });
    EXPECT_EQ(mixed, at1x) << "paused and sped up at random";
}

TEST(AttackSpeedOutcome, SlowMotionHeldThroughoutOrNowAndThenEndsAsAt1x) {
    const nlohmann::json at1x = PlayAt(0);
    EXPECT_EQ(AttackRun().Play([](AttackRun& run, long shown) {
                  // The key goes down once and is not let go, so the whole attack runs slowed and
                  // even its end comes with L held.
                  if (shown == 0) run.Key("l down");
              }),
              at1x)
        << "L held from the start to the end";
    std::mt19937 random(35);
    long nextChange = 0;
    const nlohmann::json mixed = AttackRun().Play([&](AttackRun& run, long shown) {
        if (shown < nextChange) return;
        switch (random() % 3) {
            case 0: run.PressSpeed(); break;
            // Held for 0 to 119 shown frames. A draw of 0 is a press let go at once, which must
            // not change the outcome either.
            case 1: run.HoldSlowButton(long(random() % 120)); break;
            default: {
                run.Key("l down");
                run.Frames(long(random() % 120));
                run.Key("l up");
            }
        }
        nextChange = shown + long(random() % 60);
    });
    EXPECT_EQ(mixed, at1x) << "slowed by the key and the button at random, between other speeds";
}

TEST_F(AttackSpeed, SlowMotionRunsOneShownFrameInFourWhileLOrTheButtonIsHeld) {
    StartAttack();
    // Counts the game frames that pass while the given number of shown frames is stepped, by the
    // engine's own frame number before and after.
    const auto gameFramesIn = [&](long shown) {
        const long before = game.engine().dump()["frame"];
        game.frames(shown);
        return long(game.engine().dump()["frame"]) - before;
    };
    game.run("key l down");
    // One game frame in four shown ones: 40 / 4 = 10. Let go at 1x, the same 40 give 40, and at 2x
    // they give 80.
    EXPECT_EQ(gameFramesIn(40), 10);
    EXPECT_TRUE(game.engine().dump()["game"]["simulation"]["slowMotion"]);
    game.run("key l up");
    EXPECT_EQ(gameFramesIn(40), 40);
    // At 2x, slow motion held is 1/4x still, and 2x comes back on letting go.
    Press(bar().speedButton.button);
    game.run("key l down");
    EXPECT_EQ(gameFramesIn(40), 10);
    game.run("key l up");
    EXPECT_EQ(gameFramesIn(40), 80);
    // The button, held; the finger slides off it and comes up elsewhere: slow motion ends all the same.
    const engine::Bounds b = bar().slowButton->contentBounds();
    const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    game.run("down 2 " + std::to_string(x) + " " + std::to_string(y));
    EXPECT_EQ(gameFramesIn(40), 10);
    EXPECT_TRUE(game.engine().dump()["game"]["toolbar"]["slowHeld"]);
    // The finger comes up 120 units to the side, off the button, so the release has to be noticed
    // although it does not happen over the button.
    game.run("move 2 " + std::to_string(x + 120) + " " + std::to_string(y));
    game.run("up 2 " + std::to_string(x + 120) + " " + std::to_string(y));
    game.frames(8);
    EXPECT_FALSE(game.engine().dump()["game"]["simulation"]["slowMotion"]);
    EXPECT_EQ(gameFramesIn(40), 80);
}

TEST_F(AttackSpeed, TheButtonAndFCycleTheSpeedOnlyDuringTheAttack) {
    // Each key is tried twice where it must do nothing, in build mode and during the camera's
    // move; f would change the speed and space would bring it to 0.
    game.run("key f\nkey space");
    EXPECT_EQ(Speed(), 1) << "the keys are heard only during the attack";
    Press(bar().startButton.button);
    game.run("key f\nkey space");
    EXPECT_EQ(Speed(), 1) << "nor while the camera moves to the camp";
    EXPECT_FALSE(s().sim.isPaused);
    // This taps the start button's place a second time while the camera is still on its way. What
    // the test needs from it is the wait until the controls are in.
    StartAttack();
    EXPECT_DOUBLE_EQ(bar().speedButton.button->y, bar().stopButton.button->y);
    EXPECT_DOUBLE_EQ(bar().speedButton.button->y, 43);

    struct Step {
        const char* how;
        int speed;
        const char* picture;
    };
    // One full round and a step more, 1x to 2x, 4x, 1x and 2x again, with button and key in turn,
    // which shows that both move the same setting on. The round ends at 2x, and the checks below
    // rely on that.
    const Step steps[] = {{"button", 2, "Icon_Speed2x.png"}, {"key", 4, "Icon_Speed4x.png"},
                          {"button", 1, "Icon_Speed1x.png"}, {"key", 2, "Icon_Speed2x.png"}};
    for (const Step& step : steps) {
        const auto clicks = game.audio().callCount();
        if (std::string(step.how) == "button") {
            Press(bar().speedButton.button);
        } else {
            game.run("key f");
        }
        EXPECT_EQ(Speed(), step.speed) << step.how;
        EXPECT_EQ(s().sim.attackSpeed, step.speed);
        EXPECT_EQ(bar().speedButton.button->normalPicture()->file, step.picture);
        EXPECT_GT(game.audio().callCount(), clicks) << "a click";
    }
    // Two shown frames at 2x are four game frames.
    const auto frame = game.engine().frameNumber();
    game.frames(2);
    EXPECT_EQ(game.engine().frameNumber(), frame + 4);

    // A key held down repeats its down phase: no change.
    engine::KeyEvent held{"f", engine::KeyEvent::Phase::Down, false, true};
    // Queued input is taken up by the next frame, hence the single frame after it. Were the repeat
    // heard as a new press, the speed would go from 2 to 4.
    game.engine().queueInput(held);
    game.frames(1);
    EXPECT_EQ(s().sim.attackSpeed, 2);

    const nlohmann::json dump = game.engine().dump()["game"];
    EXPECT_EQ(dump["simulation"]["attackSpeed"], 2);
    EXPECT_EQ(dump["simulation"]["isPaused"], false);
    EXPECT_EQ(dump["toolbar"]["speedActive"], true);
    EXPECT_EQ(dump["toolbar"]["speedPicture"], "Icon_Speed2x.png");
}

TEST_F(AttackSpeed, PauseFreezesTheWholeScreenAndStopStillWorks) {
    StartAttack();
    game.waitMs(900);  // the siege engine is winding up, its rock about to be made
    ASSERT_TRUE(s().siege.siegeEngine->isPlaying());
    game.run("key space");
    ASSERT_TRUE(s().sim.isPaused);
    ASSERT_TRUE(s().sim.pausedNotice);
    // The whole dump as text is the measure of standing still: a single changed number anywhere in
    // it would make the two texts differ.
    const std::string before = game.engine().dump().dump();
    const int spriteFrame = s().siege.siegeEngine->currentFrame();
    game.waitMs(3000);
    const nlohmann::json after = game.engine().dump();
    EXPECT_EQ(after.dump(), before) << "nothing moves, fires or plays: bodies, timers, sprites, the camera";
    EXPECT_EQ(s().siege.siegeEngine->currentFrame(), spriteFrame);
    EXPECT_EQ(after["framesPerShownFrame"], 0);
    EXPECT_EQ(after["game"]["simulation"]["isPaused"], true);
    // The last audio call is still the pause itself, so nothing was played in the three seconds
    // after it.
    EXPECT_EQ(game.audio().calls().back().what, "pause");

    // Paused, F picks the speed to go on at.
    game.run("key f");
    EXPECT_TRUE(s().sim.isPaused);
    // The choice made during the pause shows on the button, but the engine stays at 0 until space
    // lets the attack go on, and then runs at 2x.
    EXPECT_EQ(Speed(), 0);
    EXPECT_EQ(bar().speedButton.button->normalPicture()->file, "Icon_Speed2x.png");
    game.run("key space");
    EXPECT_FALSE(s().sim.pausedNotice);
    EXPECT_EQ(Speed(), 2);
    game.frames(30);
    EXPECT_NE(s().siege.siegeEngine->currentFrame(), spriteFrame);

    game.run("key space");
    ASSERT_EQ(Speed(), 0);
    // Stopping out of a pause has to undo the pause and the chosen speed as well, otherwise build
    // mode would begin frozen or run at 2x.
    Press(bar().stopButton.button);
    EXPECT_TRUE(s().sim.simStopped);
    EXPECT_FALSE(s().sim.isPaused);
    EXPECT_EQ(s().sim.attackSpeed, 1);
    EXPECT_EQ(Speed(), 1);
    EXPECT_FALSE(s().sim.pausedNotice);
    EXPECT_FALSE(bar().speedButton.isActive);
    game.waitMs(1300);
    // During the attack the button stands at y 43; at -172 it is above the top edge of the screen.
    EXPECT_DOUBLE_EQ(bar().speedButton.button->y, -172) << "gone with the stop button";
    EXPECT_EQ(s().editing.currentTool, NO_TOOL);
    EXPECT_TRUE(bar().startButton.isActive);
    game.run("key space");
    EXPECT_EQ(Speed(), 1) << "no pause in build mode";

    // A new attack begins at 1x.
    StartAttack();
    EXPECT_EQ(Speed(), 1);
    EXPECT_EQ(bar().speedButton.button->normalPicture()->file, "Icon_Speed1x.png");
}

TEST_F(AttackSpeed, LeavingTheWindowPausesTheAttackUntilThePlayerGoesOn) {
    game.run("window focus-lost");
    EXPECT_FALSE(s().sim.isPaused) << "no pause in build mode";
    game.run("window focus-gained");
    StartAttack();
    // Each turn leaves the attack running again at 1x, so the second way of leaving starts from
    // the same state as the first.
    for (const char* leaving : {"focus-lost", "minimise"}) {
        SCOPED_TRACE(leaving);
        game.run(std::string("window ") + leaving);
        ASSERT_TRUE(s().sim.isPaused);
        EXPECT_EQ(Speed(), 0);
        EXPECT_TRUE(s().sim.pausedNotice);
        // Left twice (the focus goes with the minimising) it stays paused.
        game.run("window focus-lost");
        const auto frame = game.engine().frameNumber();
        // The commands run in order, one to a line. The second of waiting comes after the window
        // is back, and the frame number must not have moved in it.
        game.run("window focus-gained\nwindow restore\nwait 1000");
        EXPECT_TRUE(s().sim.isPaused) << "coming back does not go on by itself";
        EXPECT_EQ(game.engine().frameNumber(), frame);
        game.run("key space");
        EXPECT_FALSE(s().sim.isPaused);
        EXPECT_EQ(Speed(), 1);
    }
}

TEST_F(AttackSpeed, LeavingTheLevelPausedOrFastLeavesTheEngineAt1x) {
    StartAttack();
    // Two presses of f bring 4x and space pauses on top of that, so the level is left with both a
    // speed and a pause to undo.
    game.run("key f\nkey f\nkey space");
    ASSERT_EQ(Speed(), 0);
    ASSERT_NE(screen.LoadLevel(2, 0), nullptr);
    EXPECT_EQ(Speed(), 1);
    EXPECT_EQ(game.audio().calls().back().what, "resume");
    const auto frame = game.engine().frameNumber();
    // At 1x three shown frames are three game frames. A leftover 4x would make them 12 and a
    // leftover pause none.
    game.frames(3);
    EXPECT_EQ(game.engine().frameNumber(), frame + 3);
    EXPECT_FALSE(s().sim.isPaused);
    EXPECT_EQ(s().sim.attackSpeed, 1);
}

TEST_F(AttackSpeed, ThePausedAttackAndTheButtonAtEverySettingShowOnScreen) {
    StartAttack();
    const std::filesystem::path dir = data.path();
    // The button is pressed at the end of each turn, so every turn finds the setting it names. The
    // third press goes from 4x back to 1x, and the pause below is taken from there.
    for (const char* setting : {"1x", "2x", "4x"}) {
        const std::filesystem::path shot = dir / (std::string("speed-") + setting + ".png");
        ASSERT_TRUE(game.screenshot(shot.string()));
        EXPECT_EQ(bar().speedButton.button->normalPicture()->file, std::string("Icon_Speed") + setting + ".png");
        ExpectScreenshotShows(game, shot, *bar().speedButton.button, {480, 320});
        Press(bar().speedButton.button);
    }
    game.waitMs(1500);
    game.run("key space");
    const std::filesystem::path paused = dir / "paused.png";
    ASSERT_TRUE(game.screenshot(paused.string()));
    ExpectScreenshotShows(game, paused, *s().sim.pausedNotice, {43, 300});
}

}  // namespace
}  // namespace zorvath::testing
