#include <gtest/gtest.h>

#include "game/pieces/Planks.h"
#include "game/records/SavedConstruction.h"
#include "game/toolbar/Budget.h"
#include "tests/app/AppRun.h"
#include "tests/support/FullDisk.h"

namespace zorvath {
namespace {

using testing::AppRun;
using testing::tapAt;
namespace spots = testing;

// The game started with level 1 open on the game screen, and a plank built since it was opened.
struct BuiltOnTheGameScreen : AppRun {
    explicit BuiltOnTheGameScreen(const std::string& opening = tapAt(spots::kLevelButton[0]),
                                  engine::DeviceInfo device = {"PC", "Linux"})
        : AppRun(std::move(device)) {
        seedAllOpen();
        start();
        t.run(opening);
        t.waitMs(spots::kToolbarShownMs);
        EXPECT_EQ(app->screenName(), "game");
        GameState& s = state();
        startingWood = s.scene.levelData->nWood;
        PiecePtr plank = CreateWood_Column(1200, 300, PieceType::Wood, -45, MEDIUM_PLANK_LENGTH);
        plank->id = s.editing.nextPieceId++;
        s.world.plankLayer->insert(plank);
        s.world.lines.push_back(plank);
        UpdateMaterialCount(s, PieceType::Wood, true);
    }
    GameState& state() { return app->gameScreen().state(); }
    engine::BoxValue stored(const std::string& key) {
        return t.engine().store().openBox("level1").retrieve(key).value_or(engine::BoxValue("(absent)"));
    }
    // The level record holds the plank and the budget that is left, as the return button leaves it.
    void expectThePlankKept() {
        EXPECT_EQ(stored("track"), engine::BoxValue("1200,300$1:1:-45:0:165^:#"));
        EXPECT_EQ(stored("material:wood"), engine::BoxValue(double(startingWood - 1)));
    }
    int startingWood = 0;
};

TEST(Quit, ClosingTheWindowOnTheGameScreenKeepsTheConstruction) {
    BuiltOnTheGameScreen run;
    EXPECT_EQ(run.stored("track"), engine::BoxValue("(absent)"));
    EXPECT_EQ(run.t.run("close\nwait 100\n"), 0);
    EXPECT_TRUE(run.t.engine().exitRequested());
    run.expectThePlankKept();
}

TEST(Quit, TheExitDialogsYesOnTheGameScreenKeepsTheConstruction) {
    // The back key released in the frame the switch to the level begins: the dialog asked on the level list
    // is open over the game screen.
    BuiltOnTheGameScreen run("down 1 277 250\nup 1 277 250\nkey back up\n", {"Pixel", "Android"});
    ASSERT_EQ(run.t.alerts().waiting(), 1u);
    EXPECT_EQ(run.t.run("alert 1\nwait 100\n"), 0);
    EXPECT_TRUE(run.t.engine().exitRequested());
    run.expectThePlankKept();
}

TEST(Quit, ClosingOnTheLevelListWritesNoConstruction) {
    AppRun run;
    run.seedAllOpen();
    run.start();
    const nlohmann::json before = run.t.engine().store().toJson();
    EXPECT_EQ(run.t.run("close\n"), 0);
    EXPECT_EQ(run.t.engine().store().toJson(), before);
}

// A save that the disk refuses is told in a Zorvath alert once, until a save succeeds again.
TEST(FailedSave, IsToldOncePerKindUntilASaveSucceedsAndTheGameGoesOn) {
    testing::FullDisk disk;
    BuiltOnTheGameScreen run;
    const auto toldFull = [&] {
        int n = 0;
        for (const auto& shown : run.t.alerts().shown()) {
            if (shown.title == "Zorvath" && shown.message.find("could not be saved: the disk is full") !=
                                                 std::string::npos) {
                ++n;
            }
        }
        return n;
    };
    GameScreen& screen = run.app->gameScreen();
    const ConstructionParts castle = ConstructionOf(screen.state());
    disk.full = true;
    SaveLevelData(screen.engine().store(), castle);
    EXPECT_EQ(toldFull(), 1);
    SaveForUndo(screen.engine().store(), castle);
    SaveLevelData(screen.engine().store(), castle);
    EXPECT_EQ(toldFull(), 1);
    EXPECT_EQ(run.stored("track"), engine::BoxValue("(absent)"));

    disk.full = false;
    run.t.run("alert 1\n" + tapAt(spots::kReturnButton) + "wait 500\n");
    EXPECT_EQ(run.app->screenName(), "levels");
    run.expectThePlankKept();
    EXPECT_EQ(toldFull(), 1);

    disk.full = true;
    run.t.run(tapAt(spots::kLevelButton[0]));
    run.t.waitMs(spots::kToolbarShownMs);
    run.t.run(tapAt(spots::kReturnButton) + "wait 500\n");
    EXPECT_EQ(toldFull(), 2);
    run.t.run("alert 1\nwait 500\n");
    EXPECT_EQ(run.app->screenName(), "levels");
}

}  // namespace
}  // namespace zorvath
