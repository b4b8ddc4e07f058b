/*
 * Throws one chosen projectile at a small stone castle on shipped level 1 and checks that it shows
 * on a screenshot. Each test opens the level with its own armory entry, lets the shot fly, runs
 * frames until the siege state reports the wanted moment, waits a little more and captures the
 * screen. What to look for is a live object of the scene, so the check follows it wherever the
 * flight took it.
 */
#include <gtest/gtest.h>

#include "game/siege/Shot.h"
#include "tests/game/siege/SiegeScene.h"
#include "tests/support/ScreenshotCheck.h"

namespace zorvath::testing {
namespace {

// Shipped level 1 with a castle of stone on its plateau and one projectile of the test's choosing, drawn at
// the moment that shows it best.
class SiegeScreenshot : public Siege {
protected:
    // Hides the base's Open, which takes a SiegeScene: the argument here is the armory markup
    // alone, put into the shipped level's own file.
    void Open(const std::string& armory) {
        OpenFile(ShippedWithArmory(1, armory));
        for (const Point at : {Point{945, 645}, Point{945, 585}, Point{1005, 645}, Point{1185, 645}, Point{1185, 585}}) {
            ASSERT_NE(Tap(STONE_MODE, at), nullptr);
        }
        s().editing.currentTool = NO_TOOL;
    }
    std::string Shot(const std::string& name) {
        const std::string path = std::string(ZORVATH_TEST_BINARY_DIR) + "/siege-" + name + ".png";
        game.run("screenshot " + path);
        return path;
    }
};

TEST_F(SiegeScreenshot, ASplitInFlight) {
    Open(R"(<circle name="rock" ximp="39.61" yimp="-33.24" split="3"/>)");
    ASSERT_TRUE(StartAndRelease());
    ASSERT_TRUE(RunUntil([this] { return s().siege.splitWeapons.size() == 3; }, 3000));
    game.waitMs(250);
    ExpectScreenshotShows(game, Shot("split"), *s().siege.splitWeapons.back(), {20, 20});
}

TEST_F(SiegeScreenshot, ACowHittingTheCastle) {
    Open(R"(<circle name="cow" ximp="90" yimp="-75"/>)");
    ASSERT_TRUE(StartAndRelease());
    const ProjectilePtr cow = Flying();
    ASSERT_TRUE(RunUntil([&cow] { return cow->isHit; }, 5000));
    game.waitMs(150);
    ExpectScreenshotShows(game, Shot("cow"), *cow, {20, 20});
}

TEST_F(SiegeScreenshot, AStuckMace) {
    Open(R"(<circle name="sticky" ximp="143" yimp="-120"/>)");
    ASSERT_TRUE(StartAndRelease());
    const ProjectilePtr mace = Flying();
    ASSERT_TRUE(RunUntil([&mace] { return mace->isHit; }, 5000));
    game.waitMs(500);
    ExpectScreenshotShows(game, Shot("mace"), *mace, {20, 20});
}

TEST_F(SiegeScreenshot, ABombsBlast) {
    Open(R"(<circle name="bomb" ximp="117" yimp="-98"/>)");
    ASSERT_TRUE(StartAndRelease());
    // The handle is taken in flight, because the siege state lets go of a bomb that has gone off,
    // while isRemoved and its last position are still read after that.
    const ProjectilePtr bomb = Flying();
    ASSERT_TRUE(RunUntil([&bomb] { return bomb->isRemoved(); }, 8000));
    game.waitMs(300);
    engine::DisplayObject* blast = nullptr;
    for (int i = 1; i <= s().world.characterLayer->numChildren(); ++i) {
        auto* sprite = dynamic_cast<engine::Sprite*>(s().world.characterLayer->child(i).get());
        // The blast is recognised by standing at exactly the bomb's last position. Children count
        // from 1, and of several matches the last one is kept.
        if (sprite && sprite->x == bomb->x && sprite->y == bomb->y) blast = sprite;
    }
    ASSERT_NE(blast, nullptr);
    ExpectScreenshotShows(game, Shot("blast"), *blast, {20, 20});
}

}  // namespace
}  // namespace zorvath::testing
