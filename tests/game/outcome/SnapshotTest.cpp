#include <gtest/gtest.h>

#include <filesystem>

#include "game/editor/SelectionHandle.h"
#include "tests/game/Attack.h"
#include "tests/game/EditorFixture.h"
#include "tests/game/RandomPlayer.h"
#include "tests/support/Picture.h"

namespace zorvath::testing {
namespace {

// A block knocked over the world's right edge falls on for the rest of the attack, thousands of units below
// the world by its end. The level's snapshot is still what the screen shows, not the box of everything down
// to where the block has got to.
class Snapshot : public Editor {};

TEST_F(Snapshot, IsTheScreenWhateverHasFallenOffTheWorld) {
    const PiecePtr block = Tap(STONE_MODE, {1620, 660});
    ASSERT_NE(block, nullptr);
    RemoveRotationHandle(s());
    s().editing.currentTool = NO_TOOL;
    game.run(RandomPlayer::TapOn(*s().toolbar.buttons.startButton.button));
    game.waitMs(1600);
    ASSERT_NE(block->body, nullptr);
    block->body->setLinearVelocity(600, -300);

    const std::filesystem::path file = data.path() / "Documents" / "screenshot.jpg";
    const long limit = long(s().scene.levelData->armory.size()) * 30 * 60 + 240;
    for (long frame = 0; frame < limit && !std::filesystem::exists(file); ++frame) game.frames(1);
    ASSERT_TRUE(AttackOver(s()));
    ASSERT_GT(block->body->position().y, 5000) << "the block has fallen far below the world";

    const Picture snapshot = Picture::read(file);
    EXPECT_EQ(snapshot.width(), 960);
    EXPECT_EQ(snapshot.height(), 640);
}

}  // namespace
}  // namespace zorvath::testing
