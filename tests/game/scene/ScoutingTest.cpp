/*
 * Checks the look at the camp, in which the camera moves there, holds and returns, and the hint
 * drawn for the first shot's line of fire. The tests press keys and buttons as a player would, let
 * game time pass and then read the phase and the hint from the screen's dump, and the camera from
 * the world group itself. The waits are built from the look's own durations, so each check falls
 * within a known phase.
 */
#include "game/scene/Scouting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include <nlohmann/json.hpp>

#include "game/scene/GameScreenDump.h"
#include "game/sim/SimMode.h"
#include "tests/game/siege/SiegeScene.h"

namespace zorvath::testing {
namespace {

// The flat test level with its camp low in the world, so that the camp's view is offset: the barbarian point
// at y 800, 90 below the camp's framing line.
class Scouting : public Siege {
protected:
    void SetUp() override { Open({R"(<circle name="rock" ximp="60" yimp="-45" split="3"/>)"}); }
    nlohmann::json Look() { return DumpGameScreen(s())["scouting"]; }
    const engine::DisplayObject& World() { return *s().world.drawingScreen; }
    // A tap on the screen where the grid point is, as a player would.
    std::string TapOnWorld(Point grid) {
        // Converted with the camera as it stands at this call: the text keeps naming the same
        // screen spot after the view has moved.
        const Point at = ScreenOf(grid);
        return "tap " + std::to_string(at.x) + " " + std::to_string(at.y);
    }
};

TEST_F(Scouting, TheSpyglassAndTheKeyLookAtTheCampAndComeBackWhereTheyWere) {
    for (const char* how : {"key c", "spyglass"}) {
        // Taken anew on each pass, so the spyglass is measured from wherever the key's look left
        // the camera.
        const double x = World().x, y = World().y, scale = World().xScale, zoom = s().camera.zoomFactor;
        game.run(std::string(how) == "key c" ? "key c" : RandomPlayer::TapOn(*s().toolbar.buttons.scoutButton));
        EXPECT_EQ(Look()["phase"], "toCamp") << how;
        game.waitMs(SCOUT_MOVE_MS + 50);
        EXPECT_EQ(Look()["phase"], "atCamp") << how;
        // Framed as the attack frames it.
        EXPECT_DOUBLE_EQ(World().x, 0) << how;
        // The world is raised by the 90 that the barbarian point lies below the framing line, so y
        // is -90.
        EXPECT_DOUBLE_EQ(World().y, -(800 - CAMP_VIEW_Y)) << how;
        EXPECT_DOUBLE_EQ(World().xScale, SIM_ZOOM) << how;
        EXPECT_DOUBLE_EQ(s().camera.zoomFactor, SIM_ZOOM) << how;
        // The hold and the way back; the extra 50 ms lets the last step of the move finish.
        game.waitMs(SCOUT_HOLD_MS + SCOUT_MOVE_MS + 50);
        EXPECT_EQ(Look()["phase"], nullptr) << how;
        EXPECT_DOUBLE_EQ(World().x, x) << how;
        EXPECT_DOUBLE_EQ(World().y, y) << how;
        EXPECT_DOUBLE_EQ(World().xScale, scale) << how;
        EXPECT_DOUBLE_EQ(s().camera.zoomFactor, zoom) << how;
    }
}

TEST_F(Scouting, NothingIsBuiltFromTheCampsViewAndBuildingGoesOnAfter) {
    game.run(RandomPlayer::TapOn(*s().toolbar.buttons.materialButton(PieceType::Stone)));
    // Built before the look begins. The same tap is refused during the look and places the stone
    // once the camera is back.
    const std::string tap = TapOnWorld({1200, 770});
    game.run("key c");
    game.waitMs(SCOUT_MOVE_MS / 2);
    game.run(tap);
    EXPECT_TRUE(s().world.brickblocks.empty()) << "a tap during the look placed a stone";
    game.run("key c");
    EXPECT_EQ(Look()["phase"], "toCamp") << "a second look does not start over the first";
    // Only what is left of the first look, half a move, the hold and the return. Had the second
    // key press started it over, the look would still be under way at the next tap.
    game.waitMs(SCOUT_MOVE_MS / 2 + SCOUT_HOLD_MS + SCOUT_MOVE_MS + 50);
    game.run(tap);
    EXPECT_EQ(s().world.brickblocks.size(), 1u);
}

TEST_F(Scouting, TheHintOfTheFirstShotGoesWithTheFirstAttackAndALookUnderWayEnds) {
    const nlohmann::json hint = Look()["fireHint"];
    ASSERT_TRUE(hint.is_object());
    // About -36.87 degrees, from the rock's ximp 60 and yimp -45; y grows downwards, so a negative
    // angle points up.
    EXPECT_NEAR(hint["angle"].get<double>(), std::atan2(-45, 60) * 180 / std::numbers::pi, 1e-9);
    // It starts where the siege engine lets its shots go.
    EXPECT_DOUBLE_EQ(hint["x"].get<double>(), s().siege.siegeEngine->x + 30);
    EXPECT_DOUBLE_EQ(hint["y"].get<double>(), s().siege.siegeEngine->y - 90);
    ASSERT_NE(s().scout.fireHint, nullptr);
    EXPECT_EQ(s().scout.fireHint->parent(), s().world.gridLayer.get());

    game.run("key c");
    game.waitMs(SCOUT_MOVE_MS / 2);
    // Pressed halfway to the camp. The look must end at once, with no time passing before the
    // phase is read.
    PressStart();
    EXPECT_EQ(Look()["phase"], nullptr);
    EXPECT_EQ(Look()["fireHint"], nullptr);
    ASSERT_TRUE(RunUntil([this] { return StopShown(); }, 5000)) << "the attack did not begin";
    EXPECT_DOUBLE_EQ(World().xScale, SIM_ZOOM);
    PressStop();
    // Time for the return to the editor; the hint must stay away even though building is possible
    // again.
    game.waitMs(1500);
    EXPECT_EQ(Look()["fireHint"], nullptr) << "the attack has been seen";
    EXPECT_TRUE(s().scene.isScreenReady);
}

}  // namespace
}  // namespace zorvath::testing
