/*
 * Checks what the level list shows for a given settings store, device and platform, and what taps
 * on its buttons, help and credits lead to. The store is seeded before start(), since the buttons
 * are built from what it holds then; with nothing seeded the first launch writes its own keys and
 * opens the help. Taps go in as script text at fixed stage positions, and the results are read
 * from the screen objects and from the recorded alerts and links. Loops over cases build a new
 * AppRun each time, so no store, alert or link carries over.
 */
#include <gtest/gtest.h>

#include <set>

#include "common/Configuration.h"
#include "tests/app/AppRun.h"

namespace zorvath::menus {
namespace {

using testing::AppRun;
using testing::tapAt;
namespace spots = testing;

TEST(LevelsScreen, FirstLaunchShowsFiveOpenBlankLevelsUnderTheHelpOnPageOne) {
    AppRun run;
    run.start();
    const auto& screen = run.levelsScreen();
    EXPECT_TRUE(screen.bShowHelp);
    ASSERT_EQ(screen.levelButtons.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const auto& b = *screen.levelButtons[static_cast<std::size_t>(i)];
        EXPECT_EQ(b.id, i + 1);
        EXPECT_EQ(b.region, 0);
        EXPECT_EQ(b.normalPicture()->file, "Icon_Levels_Blank.png");
        EXPECT_EQ(b.pressedPicture()->file, "Icon_Levels_Blank_Pressed.png");
        ASSERT_NE(b.scoreText(), nullptr);
        // An open level that is not yet won has a score text with nothing in it, while a locked
        // one has no score text at all.
        EXPECT_EQ(b.scoreText()->text(), "");
        EXPECT_EQ(b.labelText()->text(), " " + std::to_string(i + 1));
        EXPECT_NE(b.labelShadow(), nullptr);
        EXPECT_EQ(b.coinBadge(), nullptr);
        EXPECT_EQ(b.x, spots::kLevelButton[i].x);
        EXPECT_EQ(b.y, spots::kLevelButton[i].y);
    }
    const auto help = run.app->levels().helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->page(), 1);
    EXPECT_EQ(help->picture()->file, "HelpScreen1.jpg");
    const auto& root = *run.t.engine().stage().root();
    // Children count from 1 and later ones lie on top, so the child at numChildren() is the
    // topmost.
    EXPECT_EQ(root.child(root.numChildren()), help);  // above everything

    // Only the first-run keys were written, and no other box.
    const nlohmann::json store = run.t.engine().store().toJson();
    // Compares the whole store, so one extra key or box fails the test. The value -1000 marks a
    // level that is open but not won.
    EXPECT_EQ(store, (nlohmann::json{{"settings",
                                      {{"version", 1.0},
                                       {"level1", -1000.0},
                                       {"level2", -1000.0},
                                       {"level3", -1000.0},
                                       {"level4", -1000.0},
                                       {"level5", -1000.0}}}}));
}

TEST(LevelsScreen, SevenPressesLeafThroughTheHelpAndCloseIt) {
    AppRun run;
    run.start();
    // Kept through the whole test: the loop shows that the pages turn inside this one window, and
    // after the close it can still be asked whether it was removed.
    const auto help = run.app->levels().helpWindow();
    for (int page = 2; page <= 7; ++page) {
        run.t.run(tapAt(spots::kHelpNext));
        ASSERT_EQ(run.app->levels().helpWindow(), help);
        // Page 1 is already up, so press one gives page 2 and press six gives page 7; the seventh
        // press, below the loop, closes the window. Each new picture must go in at the same depth,
        // or it would cover the button that turns the page.
        EXPECT_EQ(help->page(), page);
        EXPECT_EQ(help->picture()->file, "HelpScreen" + std::to_string(page) + ".jpg");
        EXPECT_EQ(help->child(2), help->picture());  // directly above the backdrop, under the button
        EXPECT_EQ(help->child(3), help->nextButton());
    }
    // While the help is up, the level list below takes no touch.
    run.t.run(tapAt(spots::kInfoButton));
    EXPECT_EQ(run.app->levels().creditsWindow(), nullptr);

    run.t.run(tapAt(spots::kHelpNext));
    EXPECT_EQ(run.app->levels().helpWindow(), nullptr);
    EXPECT_TRUE(help->isRemoved());
    // The help button opens it again on page 1.
    run.t.run(tapAt(spots::kHelpButton));
    ASSERT_NE(run.app->levels().helpWindow(), nullptr);
    EXPECT_EQ(run.app->levels().helpWindow()->page(), 1);
}

TEST(LevelsScreen, LaterLaunchOpensNoHelpAndWritesNothing) {
    AppRun run;
    run.seedAllOpen();
    // Taken after seeding and before start(), so the comparison at the end covers what the launch
    // itself writes.
    const nlohmann::json before = run.t.engine().store().toJson();
    run.start();
    EXPECT_FALSE(run.levelsScreen().bShowHelp);
    EXPECT_EQ(run.app->levels().helpWindow(), nullptr);
    EXPECT_EQ(run.t.engine().store().toJson(), before);
}

TEST(LevelsScreen, WonLevelsShowScoreAndCoins) {
    AppRun run;
    // The score and the coin come from separate keys. A levelmat of 19.9 gives Coin1, 30 and 50
    // give Coin3, and level3 and level5 without the key get no badge. A score of 0 still counts as
    // won, so level3 shows "0" and not a blank button.
    run.seedSettings({{"level1", 250}, {"levelmat1", 19.9}, {"level2", 80}, {"levelmat2", 30}, {"level3", 0},
                      {"level4", -1000}, {"levelmat4", 50}, {"level5", -1000}});
    run.start();
    struct Expect {
        const char* picture;
        const char* score;
        const char* coin;  // "" for none
    } expected[] = {
        {"Icon_Levels_Score.png", "250", "Coin1.png"},
        {"Icon_Levels_Score.png", "80", "Coin3.png"},
        {"Icon_Levels_Score.png", "0", ""},
        {"Icon_Levels_Blank.png", "", "Coin3.png"},  // an open level's coins come from levelmat alone
        {"Icon_Levels_Blank.png", "", ""},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        const auto& b = *run.levelsScreen().levelButtons[i];
        EXPECT_EQ(b.normalPicture()->file, expected[i].picture) << i;
        EXPECT_EQ(b.scoreText()->text(), expected[i].score) << i;
        // A button without coins has a null badge, which is turned into "" here to match the
        // table.
        EXPECT_EQ(b.coinBadge() ? b.coinBadge()->file : "", expected[i].coin) << i;
        EXPECT_EQ(b.id, static_cast<int>(i) + 1);
    }
}

// The store is an edge: whatever number it holds, the button shows it as written, never a wrapped integer.
TEST(LevelsScreen, ScoreTextShowsTheStoredNumber) {
    AppRun run;
    // Each value breaks a different shortcut: 12.5 would lose its fraction as an integer,
    // 123456789012 does not fit 32 bits, and 1e19 is past the signed 64-bit limit of about
    // 9.22e18.
    run.seedSettings({{"level1", 250}, {"level2", 12.5}, {"level3", 123456789012}, {"level4", 1e300},
                      {"level5", 1e19}});
    run.start();
    const char* expected[] = {"250", "12.5", "123456789012", "1e+300", "1e+19"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(run.levelsScreen().levelButtons[i]->scoreText()->text(), expected[i]) << i;
    }
}

TEST(LevelsScreen, MissingLevelsAreLockedUnlessAllLevelsAreEnabled) {
    for (const bool enableAll : {false, true}) {
        AppRun run;
        // Level 4 is the one missing key. Level 3, which is present, must keep its id with the
        // switch on or off.
        run.seedSettings({{"level1", 100}, {"level2", -1000}, {"level3", -1000}, {"level5", -1000}});
        run.start(Globals{.enableAllLevels = enableAll});
        const auto& level4 = *run.levelsScreen().levelButtons[3];
        if (enableAll) {
            EXPECT_EQ(level4.normalPicture()->file, "Icon_Levels_Blank.png");
            EXPECT_EQ(level4.id, 4);
            EXPECT_EQ(level4.labelText()->text(), " 4");
        } else {
            EXPECT_EQ(level4.normalPicture()->file, "Icon_Levels_Locked.png");
            EXPECT_EQ(level4.pressedPicture()->file, "Icon_Levels_Locked.png");
            // A locked button carries -1 in place of its level number, and neither its score nor
            // its label is created, so code that reads those texts must allow for null.
            EXPECT_EQ(level4.id, -1);
            EXPECT_EQ(level4.scoreText(), nullptr);
            EXPECT_EQ(level4.labelText(), nullptr);
            // Releasing a locked level does nothing.
            run.t.run(tapAt(spots::kLevelButton[3]) + "wait 100");
            EXPECT_EQ(run.app->screenName(), "levels");
            EXPECT_EQ(run.app->touchBlocker(), nullptr);
        }
        EXPECT_EQ(run.levelsScreen().levelButtons[2]->id, 3);
    }
}

TEST(LevelsScreen, BottomControlsOnANormalDeviceAndRaisedOnAKindleFire) {
    struct Case {
        engine::DeviceInfo device;
        // The close, buy and audio buttons share closeY. On the PC all five controls stand in one
        // row at 592; on the Kindle Fire that row moves up by 20 to 572, and info and help go out
        // to x 48 and 912 at y 470, above the close button and the audio switch.
        double closeY, infoX, infoY, helpX, helpY;
    } cases[] = {
        {{"PC", "Linux"}, 592, 160, 592, 800, 592},
        {{"Kindle Fire", "Android"}, 572, 48, 470, 912, 470},
    };
    for (const auto& c : cases) {
        AppRun run(c.device);
        run.seedAllOpen();
        run.start();
        const auto& s = run.levelsScreen();
        // No Globals are passed to start(), so the flag has to come from the device model given to
        // AppRun.
        EXPECT_EQ(run.app->globals().isKF, c.device.model == "Kindle Fire");
        EXPECT_EQ(s.closeButton->x, 48);
        EXPECT_EQ(s.closeButton->y, c.closeY);
        EXPECT_EQ(s.buyButton->x, 480);
        EXPECT_EQ(s.buyButton->y, c.closeY);
        EXPECT_EQ(s.audioSwitch->x, 912);
        EXPECT_EQ(s.audioSwitch->y, c.closeY);
        EXPECT_EQ(s.infoButton->x, c.infoX);
        EXPECT_EQ(s.infoButton->y, c.infoY);
        EXPECT_EQ(s.helpButton->x, c.helpX);
        EXPECT_EQ(s.helpButton->y, c.helpY);
        EXPECT_EQ(s.buyButton->width(), 505);
        EXPECT_EQ(s.buyButton->height(), 77);
    }
}

// Passes the page in as configuration text, so the tests that use it also depend on the parser and
// on the key being called gamePage.
engine::LaunchContext WithGamePage() {
    engine::LaunchContext context;
    context.config = engine::ConfigFile::parse("gamePage = https://example.com/zorvath\n");
    return context;
}

TEST(LevelsScreen, BuyButtonOpensTheFullEditionsPage) {
    struct Case {
        const char* platform;
        bool isAmazon;
        // A pointer to the member that holds the expected link, so a row names the link and not
        // its text. Only on Android does isAmazon change the choice; the iPhone and Linux rows
        // come with both values to show that.
        std::string Configuration::*link;
    } cases[] = {
        {"iPhone OS", false, &Configuration::ioslink},
        {"iPhone OS", true, &Configuration::ioslink},
        // A desktop has no app store: the game's own page.
        {"Linux", false, &Configuration::gamePage},
        {"Linux", true, &Configuration::gamePage},
        {"Windows", false, &Configuration::gamePage},
        {"Android", false, &Configuration::andlink},
        {"Android", true, &Configuration::amzlink},
    };
    // The expected side: default links plus the same page that WithGamePage() hands to the app.
    // The two addresses must stay equal.
    Configuration configured;
    configured.gamePage = "https://example.com/zorvath";
    for (const auto& c : cases) {
        AppRun run({"PC", c.platform});
        run.seedAllOpen();
        run.start(Globals{.isAmazon = c.isAmazon}, WithGamePage());
        run.t.run(tapAt(spots::kBuyButton));
        // Comparing the whole list also proves that one tap opened exactly one link.
        EXPECT_EQ(run.t.urls().opened(), std::vector<std::string>{configured.*c.link}) << c.platform;
    }
}

TEST(LevelsScreen, WithoutAGamePageTheDesktopsBuyAndRateButtonsSayThereIsNoPageYet) {
    AppRun run;
    run.seedAllOpen();
    run.start();
    run.t.run(tapAt(spots::kBuyButton) + "wait 50");
    ASSERT_EQ(run.t.alerts().shown().size(), 1u);
    EXPECT_NE(run.t.alerts().shown()[0].message.find("no page"), std::string::npos);
    // The credits' rate button, behind the alert once it is answered.
    run.t.run("alert 1\n" + tapAt(spots::kInfoButton) + "tap 480 470\nwait 50");
    // The first alert was answered but stays in the list, so 2 means that the rate button raised
    // one of its own.
    EXPECT_EQ(run.t.alerts().shown().size(), 2u);
    EXPECT_TRUE(run.t.urls().opened().empty());
    EXPECT_EQ(run.app->screenName(), "levels");
}

TEST(LevelsScreen, ALinkThatDoesNotOpenIsToldWithTheLinkWrittenOut) {
    AppRun run;
    run.seedAllOpen();
    run.start({}, WithGamePage());
    // Set before the tap, because the refusal has to be in force when the link is opened.
    run.t.urls().refuseLinks(true);
    run.t.run(tapAt(spots::kBuyButton) + "wait 50");
    ASSERT_EQ(run.t.alerts().shown().size(), 1u);
    const auto& alert = run.t.alerts().shown()[0];
    EXPECT_EQ(alert.title, "Zorvath");
    EXPECT_NE(alert.message.find("https://example.com/zorvath"), std::string::npos) << alert.message;
    EXPECT_EQ(alert.buttons, std::vector<std::string>{"OK"});
    // A link that opens says nothing.
    run.t.urls().refuseLinks(false);
    run.t.run("alert 1\n" + tapAt(spots::kBuyButton) + "wait 50");
    // Still the one alert from the refused link.
    EXPECT_EQ(run.t.alerts().shown().size(), 1u);
    // A refused link is recorded as well, so the two entries are the refused try and the one that
    // opened.
    EXPECT_EQ(run.t.urls().opened().size(), 2u);
}

TEST(LevelsScreen, CreditsWindowLinksAndClose) {
    AppRun run;
    run.seedAllOpen();
    run.start({}, WithGamePage());
    run.t.run(tapAt(spots::kInfoButton));
    const auto credits = run.app->levels().creditsWindow();
    ASSERT_NE(credits, nullptr);
    // The taps below are absolute stage positions that fit the window only while it stands at this
    // point; moving it means changing them too.
    EXPECT_EQ(credits->x, 480);
    EXPECT_EQ(credits->y, 320);
    // Visit on Facebook, then rate this edition; the veil swallows a tap on the level button below.
    run.t.run("tap 480 385\ntap 480 470\n" + tapAt(spots::kLevelButton[0]) + "wait 50");
    // On the desktop the rate button has no store to go to: the game's own page.
    EXPECT_EQ(run.t.urls().opened(),
              (std::vector<std::string>{Configuration{}.gameFBPage, "https://example.com/zorvath"}));
    // The third tap was aimed at level 1, so staying on the list shows that it did not get
    // through.
    EXPECT_EQ(run.app->screenName(), "levels");
    run.t.run("tap 862 272");
    EXPECT_EQ(run.app->levels().creditsWindow(), nullptr);
    EXPECT_TRUE(credits->isRemoved());
}

}  // namespace
}  // namespace zorvath::menus
