#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/app/AppRun.h"

namespace zorvath {
namespace {

using testing::AppRun;
using testing::tapAt;
using testing::TempDir;
using testing::writeFile;
namespace spots = testing;

struct FlowRun : AppRun {
    explicit FlowRun(engine::DeviceInfo device = {"PC", "Linux"}) : AppRun(std::move(device)) {
        seedAllOpen();
        start();
    }
    engine::Group& root() { return *t.engine().stage().root(); }
    const std::vector<engine::AlertQueue::Shown>& alerts() { return t.alerts().shown(); }
};

TEST(ScreenFlow, OpeningALevelSwapsTheScreensBehindABlocker) {
    FlowRun run;
    const auto levels = run.app->levelsScreen();
    run.t.run("down 1 469 250");
    EXPECT_EQ(run.app->gameScreenRoot(), nullptr);  // the press does nothing
    run.t.run("up 1 469 250");

    // The release has raised the blocker under the new game screen; the level list is still there.
    ASSERT_NE(run.app->touchBlocker(), nullptr);
    const auto game = run.app->gameScreenRoot();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(run.root().indexOf(run.app->touchBlocker().get()) + 1, run.root().indexOf(game.get()));
    EXPECT_EQ(run.app->levelsScreen(), levels);

    run.t.frames(1);  // the 0 ms moves complete
    EXPECT_EQ(run.app->levelsScreen(), nullptr);
    EXPECT_TRUE(levels->isRemoved());
    EXPECT_EQ(levels->y, 960);
    EXPECT_EQ(run.app->touchBlocker(), nullptr);
    EXPECT_EQ(game->x, 0);
    EXPECT_EQ(run.app->screenName(), "game");
    EXPECT_EQ(run.t.engine().dump()["screen"], "game");
}

// Waits, a few seconds at most, until the game's pictures decoded ahead and not yet drawn are `count`.
bool AwaitDecodedAhead(AppRun& run, std::size_t count) {
    for (int i = 0; i < 500 && run.t.engine().pictures().ready() < count; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return run.t.engine().pictures().ready() == count;
}

// The region's backdrop is decoded while the level list is up, and a level's terrain from the press on its
// button, so that the level's first frame does not wait on them.
TEST(ScreenFlow, ALevelsLargestPicturesAreDecodedBeforeItsButtonIsReleased) {
    FlowRun run;
    EXPECT_TRUE(AwaitDecodedAhead(run, 1)) << "the backdrop, on the level list";
    run.t.run("down 1 469 250");
    EXPECT_TRUE(AwaitDecodedAhead(run, 2)) << "and level 2's terrain, from the press";
    run.t.run("up 1 469 250\nscreenshot " + (run.dir / "shown.png").string());
    ASSERT_NE(run.app->gameScreenRoot(), nullptr);
    EXPECT_EQ(run.t.engine().pictures().ready(), 0u) << "the level's first frame has drawn both";
}

// A second finger held on a button of the level list while the first opens a level: once the switch has
// begun, its release does nothing, whether it lifts in the switch's frame or later on the game screen.
TEST(ScreenFlow, AFingerHeldOnTheLevelListDuringASwitchActsOnNothing) {
    struct Case {
        const char* what;
        testing::Spot held;
        long frames;  // between the first finger's release and the held one's
    };
    const Case cases[] = {
        {"the close button", spots::kCloseButton, 0}, {"the help button", spots::kHelpButton, 0},
        {"the info button", spots::kInfoButton, 5},   {"another level", spots::kLevelButton[1], 0},
        {"another level later", spots::kLevelButton[1], 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlowRun run;
        const std::string held = std::to_string(c.held.x) + " " + std::to_string(c.held.y);
        run.t.run("down 2 " + held + "\ndown 1 277 250\nup 1 277 250");
        const auto game = run.app->gameScreenRoot();
        ASSERT_NE(game, nullptr);
        run.t.frames(c.frames);
        run.t.run("up 2 " + held + "\nwait 100");
        EXPECT_EQ(run.app->screenName(), "game");
        EXPECT_EQ(run.app->gameScreenRoot(), game);
        EXPECT_FALSE(game->isRemoved());
        EXPECT_TRUE(run.alerts().empty());
        EXPECT_EQ(run.app->levels().helpWindow(), nullptr);
        EXPECT_EQ(run.app->levels().creditsWindow(), nullptr);
        // One blocker came and went: nothing is left over the game screen.
        EXPECT_EQ(run.app->touchBlocker(), nullptr);
        EXPECT_EQ(run.root().numChildren(), 1);
    }
}

TEST(ScreenFlow, ReturningShowsTheRebuiltListAtOnceAndSwallowsTouchesFor400Ms) {
    FlowRun run;
    run.t.run(tapAt(spots::kLevelButton[1]));
    run.t.waitMs(spots::kToolbarShownMs);
    ASSERT_EQ(run.app->screenName(), "game");
    // A win recorded on the game screen shows on the rebuilt list.
    RecordWin(run.t.engine().store(), 2, 0, 120, 25);

    run.t.run(tapAt(spots::kReturnButton));
    ASSERT_NE(run.app->levelsScreen(), nullptr);
    EXPECT_EQ(run.app->screenName(), "levels");
    const auto& level2 = *run.levelsScreen().levelButtons[1];
    EXPECT_EQ(level2.scoreText()->text(), "120");
    EXPECT_EQ(level2.coinBadge()->file, "Coin2.png");
    ASSERT_NE(run.app->touchBlocker(), nullptr);
    EXPECT_EQ(run.root().child(run.root().numChildren()), run.app->touchBlocker());

    run.t.run("wait 300\n" + tapAt(spots::kInfoButton));
    EXPECT_EQ(run.app->levels().creditsWindow(), nullptr);
    EXPECT_NE(run.app->gameScreenRoot(), nullptr);

    run.t.waitMs(100);
    EXPECT_EQ(run.app->touchBlocker(), nullptr);
    EXPECT_EQ(run.app->gameScreenRoot(), nullptr);
    run.t.run(tapAt(spots::kInfoButton));
    EXPECT_NE(run.app->levels().creditsWindow(), nullptr);
    // The help opens by itself only at start-up.
    EXPECT_EQ(run.app->levels().helpWindow(), nullptr);
}

TEST(ScreenFlow, ALevelThatDoesNotLoadIsToldInAnAlertAndTheListStays) {
    // The built assets, but with a first level that is not a level file.
    TempDir assets;
    for (const auto& entry : std::filesystem::directory_iterator(ZORVATH_TEST_ASSETS_DIR)) {
        if (entry.path().filename() != "Scene01.svg") {
            std::filesystem::create_symlink(entry.path(), assets / entry.path().filename().string());
        }
    }
    writeFile(assets / "Scene01.svg", "<svg><g id=\"ground\"><polygon points=\"0,0 10,0 10,10 \"/></g></svg>");
    AppRun run({"PC", "Linux"}, assets.path());
    run.seedAllOpen();
    run.start();
    run.t.run(tapAt(spots::kLevelButton[0]) + "wait 600\n");

    const auto alerts = run.t.alerts().toJson();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]["title"], "Zorvath");
    EXPECT_NE(alerts[0]["message"].get<std::string>().find("Scene01.svg"), std::string::npos) << alerts[0];
    EXPECT_NE(run.app->levelsScreen(), nullptr);
    // Still the list: the second level opens as usual.
    run.t.run("alert 1\nwait 100\n" + tapAt(spots::kLevelButton[1]) + "wait 600\n");
    EXPECT_EQ(run.app->levelsScreen(), nullptr);
}

TEST(ScreenFlow, BackKeyOnAndroid) {
    FlowRun run({"Pixel", "Android"});
    engine::KeyEvent back{"back", engine::KeyEvent::Phase::Down};
    EXPECT_TRUE(run.app->screens().input(back));
    EXPECT_TRUE(run.alerts().empty());  // the press does nothing
    EXPECT_FALSE(run.app->screens().input({"left", engine::KeyEvent::Phase::Up}));  // other keys go to the system

    run.t.run("key back down\nkey back up\nwait 50");
    ASSERT_EQ(run.alerts().size(), 1u);
    EXPECT_EQ(run.alerts()[0].title, "Zorvath");
    EXPECT_EQ(run.alerts()[0].message, "Are you sure that you want to exit Zorvath?");
    EXPECT_EQ(run.alerts()[0].buttons, (std::vector<std::string>{"Yes", "No"}));

    run.t.run("alert 2\n" + tapAt(spots::kLevelButton[0]) + "wait 100");
    ASSERT_EQ(run.app->screenName(), "game");
    back.phase = engine::KeyEvent::Phase::Up;
    EXPECT_TRUE(run.app->screens().input(back));  // consumed on the game screen, and nothing shown
    run.t.run("key back\nwait 50");
    EXPECT_EQ(run.alerts().size(), 1u);
}

TEST(ScreenFlow, DesktopLeavesWithEscapeNotBack) {
    FlowRun run;
    run.t.run("key back\nwait 50");
    EXPECT_TRUE(run.alerts().empty());
    run.t.run("key escape down\nwait 50");
    EXPECT_TRUE(run.alerts().empty());
    run.t.run("key escape up\nwait 50");
    ASSERT_EQ(run.alerts().size(), 1u);
    EXPECT_EQ(run.alerts()[0].message, "Are you sure that you want to exit Zorvath?");
}

TEST(ScreenFlow, EscapeOnTheGameScreenIsTheReturnButton) {
    FlowRun run;
    run.t.run("tap 277 250\nwait 300\nkey escape");  // still in the opening move: no return button yet
    EXPECT_EQ(run.app->screenName(), "game");
    EXPECT_TRUE(run.alerts().empty());

    run.t.run("wait 1400\ndown 1 480 300\nkey escape");  // nor while a finger holds the world
    EXPECT_EQ(run.app->screenName(), "game");
    run.t.run("up 1 480 300\nkey escape\nwait 500");
    EXPECT_EQ(run.app->screenName(), "levels");
    EXPECT_EQ(run.app->touchBlocker(), nullptr);
    // Left as the return button leaves: the level's record is saved, and the list's own Escape, the exit
    // dialog, never saw the key.
    EXPECT_TRUE(run.alerts().empty());
    EXPECT_TRUE(run.t.engine().store().openBox("level1").retrieve("material:wood").has_value());
    run.t.run("key escape\nwait 50");
    ASSERT_EQ(run.alerts().size(), 1u);
    EXPECT_EQ(run.alerts()[0].message, "Are you sure that you want to exit Zorvath?");
}

TEST(ScreenFlow, ExitDialogYesEndsTheGameNoKeepsTheList) {
    {
        FlowRun run;
        run.t.run(tapAt(spots::kCloseButton) + "alert 1\nwait 50");
        EXPECT_TRUE(run.t.engine().exitRequested());
        EXPECT_EQ(run.t.engine().exitStatus(), 0);
    }
    {
        FlowRun run;
        const auto levels = run.app->levelsScreen();
        // A finger holds the dialog's "Yes" while Escape answers "No": its focus is released, and its lift
        // ends nothing.
        run.t.run(tapAt(spots::kCloseButton) + "down 2 381 440");
        ASSERT_NE(run.t.engine().stage().focusOf(2), nullptr);
        run.t.run("key escape\nwait 50");
        ASSERT_EQ(run.alerts().size(), 1u);
        EXPECT_EQ(run.alerts()[0].answer, 2);
        EXPECT_FALSE(run.t.engine().exitRequested());
        EXPECT_EQ(run.t.engine().stage().focusOf(2), nullptr);
        run.t.run("up 2 381 440\nwait 50");
        EXPECT_FALSE(run.t.engine().exitRequested());
        EXPECT_EQ(run.app->levelsScreen(), levels);
        EXPECT_FALSE(levels->isRemoved());
    }
}

TEST(ScreenFlow, DumpShowsScreenAndMusic) {
    FlowRun run;
    run.t.run("dump");
    const auto dump = nlohmann::json::parse(run.t.output());
    EXPECT_EQ(dump["screen"], "levels");
    EXPECT_EQ(dump["music"]["isAudioOn"], true);
    EXPECT_EQ(dump["music"]["musicStopped"], false);
    EXPECT_EQ(dump["music"]["musicChannel"], run.app->musicChannel());
    EXPECT_EQ(dump["music"]["musicGapTimerPending"], false);
    EXPECT_EQ(dump["levelsScreen"]["levels"].size(), 5u);
    EXPECT_EQ(dump["levelsScreen"]["levels"][0]["label"], " 1");
    EXPECT_EQ(dump["store"]["settings"]["level1"], -1000);
}

}  // namespace
}  // namespace zorvath
