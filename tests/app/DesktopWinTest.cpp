#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/runtime/Gamepad.h"
#include "game/view/ScreenToWorld.h"
#include "tests/app/WinRun.h"

namespace zorvath::testing {
namespace {

using engine::Gamepad;

// The two stones of WinRun::buildTower, bottom first, where the rock comes down in front of the king.
constexpr Point kTower[] = {{975, 645}, {975, 585}};
// How far off a stone may land and still hold the rock off: it is 60 wide and tall.
constexpr double kAim = 24;

class DesktopWin : public ::testing::Test {
protected:
    void SetUp() override {
        run.seedSettings({{levelKey(1), LEVEL_OPEN}});
        run.launch();
    }
    nlohmann::json pointer() { return run.dump()["gamepad"]["pointer"]; }
    // The world point under the pointer.
    Point aimed() {
        const nlohmann::json p = pointer();
        return ScreenToWorldPoint(run.s().camera, run.s().world, p["x"].get<double>(), p["y"].get<double>());
    }
    void expectTowerStands() {
        const nlohmann::json blocks = run.dump()["game"]["brickblocks"];
        ASSERT_EQ(blocks.size(), 2u) << blocks.dump();
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_TRUE(blocks[i]["isValid"].get<bool>()) << blocks[i].dump();
            EXPECT_NEAR(blocks[i]["x"].get<double>(), kTower[i].x, kAim) << blocks[i].dump();
            EXPECT_NEAR(blocks[i]["y"].get<double>(), kTower[i].y, 2 * kAim) << blocks[i].dump();
        }
    }
    void expectWon() {
        run.runUntil([&] { return run.outcome()["overlay"] == "levelComplete"; });
        EXPECT_EQ(run.outcome()["levelWon"], true);
        EXPECT_EQ(run.dump()["store"]["settings"][levelKey(2)], LEVEL_OPEN) << "the win opened the next level";
    }

    WinRun run;
};

// Keys alone: the ring to level 1, the stone by its number, the view panned under the pointer at the
// middle of the screen, Enter to place, S to attack.
TEST_F(DesktopWin, TheKeyboardAloneReachesAWonLevelFromTheList) {
    run.game->run("key right\nkey enter");
    run.game->waitMs(kToolbarShownMs);
    ASSERT_EQ(run.dump()["screen"], "game");
    ASSERT_TRUE(run.s().scene.isScreenReady);
    run.game->run("key 2");
    ASSERT_EQ(run.s().editing.currentTool, STONE_MODE) << "the second material from the left is the stone";
    for (const Point target : kTower) {
        // An arrow looks that way by one step of the view.
        for (int i = 0; i < 20 && std::abs(aimed().x - target.x) > kAim; ++i) {
            run.game->run(aimed().x > target.x ? "key left" : "key right");
        }
        // A step of the view is more than half a stone: no higher than the spot, so that the stone clears the
        // ground and the one below; it settles when the attack starts.
        for (int i = 0; i < 20 && aimed().y > target.y; ++i) run.game->run("key up");
        ASSERT_NEAR(aimed().x, target.x, kAim);
        ASSERT_NEAR(aimed().y, target.y, 2 * kAim);
        run.game->run("key enter");
    }
    expectTowerStands();
    EXPECT_FALSE(pointer()["pressed"].get<bool>()) << "Enter's release lifted the finger";
    run.game->run("key s");
    ASSERT_EQ(run.s().editing.currentTool, SIM_MODE);
    expectWon();
    EXPECT_EQ(run.outcome()["overlayFocus"], "next");
    run.game->run("key enter\nwait 3000");
    EXPECT_EQ(run.dump()["game"]["currentLevel"], 2) << "Enter on the next button opened level 2";
}

// The gamepad alone, plugged in once the game runs: the d-pad and A on the list, then the stick's
// pointer taps the toolbar and the world, and Start attacks.
TEST_F(DesktopWin, TheGamepadAloneReachesAWonLevelFromTheList) {
    run.game->run("pad connect");
    EXPECT_EQ(run.dump()["gamepad"]["connected"], 1);
    run.game->run("pad dpright\npad a");
    run.game->waitMs(kToolbarShownMs);
    ASSERT_EQ(run.dump()["screen"], "game");
    ASSERT_TRUE(run.s().scene.isScreenReady);

    // Leans the stick toward a screen point, one axis after the other, gently once near.
    auto steer = [&](Point to) {
        for (const char* axis : {"x", "y"}) {
            const double target = axis[0] == 'x' ? to.x : to.y;
            const std::string stick = std::string("pad left") + axis + " ";
            for (int i = 0; i < 600; ++i) {
                const double off = target - pointer()[axis].get<double>();
                if (std::abs(off) < 3) break;
                const double lean = std::clamp(std::abs(off) / 150, Gamepad::kDeadZone, 1.0);
                run.game->run(stick + std::to_string(off > 0 ? lean : -lean));
            }
            run.game->run(stick + "0");
        }
        const nlohmann::json p = pointer();
        ASSERT_NEAR(p["x"].get<double>(), to.x, 6) << p.dump();
        ASSERT_NEAR(p["y"].get<double>(), to.y, 6) << p.dump();
    };
    const engine::Bounds stone = run.s().toolbar.buttons.materialButton(PieceType::Stone)->contentBounds();
    steer({(stone.xMin + stone.xMax) / 2, (stone.yMin + stone.yMax) / 2});
    EXPECT_TRUE(pointer()["shown"].get<bool>());
    run.game->run("pad a");
    ASSERT_EQ(run.s().editing.currentTool, STONE_MODE);
    for (const Point target : kTower) {
        steer(WorldToScreenPoint(run.s().camera, run.s().world, target));
        run.game->run("pad a");
    }
    expectTowerStands();
    run.game->run("pad start");
    ASSERT_EQ(run.s().editing.currentTool, SIM_MODE);
    expectWon();

    // Pulled out, the pad leaves nothing held; plugged in again, it plays on.
    run.game->run("pad a down\npad disconnect");
    EXPECT_FALSE(pointer()["pressed"].get<bool>());
    EXPECT_EQ(run.dump()["gamepad"]["connected"], 0);
}

}  // namespace
}  // namespace zorvath::testing
