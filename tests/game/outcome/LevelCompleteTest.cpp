/*
 * Brings a GameScreen on a test engine to the end of an attack and checks the score, the stored
 * progress, the layout, the keys and where the buttons lead. The fixture loads a shipped level,
 * the tests set by hand who died and what material is left, then show the outcome through
 * LoadLevelCompleteScreen or ShowAll. Results are read back as JSON from DumpOutcome, and taps go
 * to the coordinates the layout checks expect. The order matters: figures and counts belong to the
 * loaded level, so they are changed after Open and before the outcome is shown.
 */
#include "game/outcome/LevelCompleteScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "common/Levels.h"
#include "common/ProgressStore.h"
#include "game/outcome/EndSequence.h"
#include "game/outcome/OutcomeButtons.h"
#include "game/outcome/OutcomeDump.h"
#include "game/outcome/Overview.h"
#include "game/outcome/ScoreLabels.h"
#include "game/records/SavedConstruction.h"
#include "game/scene/GameScreen.h"
#include "common/SaveFailureAlert.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TestEngine.h"
#include "ui/Button.h"

namespace zorvath {
namespace {

// A game on one of the shipped levels after its opening move, brought straight to the end of an attack.
class LevelComplete : public ::testing::Test {
protected:
    // Can be called again within a test: the new screen is built before the old one is destroyed,
    // and references taken from the old state are dead afterwards. `returns` is not reset, so it
    // counts across all the screens a test opens. The return type must be void for the ASSERT
    // macros.
    void Open(int level) {
        screen = std::make_unique<GameScreen>(game.engine(), globals, [this] { ++returns; });
        ASSERT_NE(screen->LoadLevel(level, 0), nullptr) << screen->loadError();
        // The opening move runs on the game's clock; the screen has to report itself ready before
        // a test touches it.
        game.waitMs(1600);
        ASSERT_TRUE(s().scene.isScreenReady);
    }
    GameState& s() { return screen->state(); }
    // Returns the first character of that name as a reference into the current screen's state,
    // good until the next Open. An unknown name throws, which gtest reports as a failure of the
    // test.
    Character& Figure(const char* myName) {
        for (Character& c : s().world.characters) {
            if (c.myName == myName) return c;
        }
        throw std::runtime_error(std::string("no ") + myName);
    }
    // Only these counts are left of a budget of `total`.
    void Leave(int wood, int stone, int total) {
        MaterialCounts& left = *s().scene.levelData;
        for (const MaterialCounter& counter : kMaterialCounters) {
            // Counts that are not above zero stay as the level set them; wood and stone are
            // written afterwards whatever they held.
            if (left.*counter.count > 0) left.*counter.count = 0;
        }
        left.nWood = wood;
        left.nStoneBlocks = stone;
        s().budget.totalMaterial = total;
    }
    // Level 3's castle: the royals unhurt, the noble dead, the guard badly hurt, 2 planks and a stone of 10.
    void TheWinOf281() {
        // The score is made of 110 for the figures, 21 for the material and a bonus of 150, which
        // gives 281. Three pieces left of 10 make 30 %, worth three coins.
        Open(3);
        Figure("Noble").isDead = true;
        Figure("Guard").figure->index = 3;
        Leave(2, 1, 10);
    }
    nlohmann::json Outcome() { return DumpOutcome(s()); }
    // The element of the level-complete screen showing this picture or text.
    nlohmann::json Element(const std::string& fileOrText) {
        // The list is copied out because Outcome() returns a temporary: looping over a reference
        // into it would read freed memory.
        const nlohmann::json screenElements = Outcome()["levelCompleteScreen"];
        for (const auto& e : screenElements) {
            // An element without a file or a text counts as having an empty one, so looking for a
            // real name passes it by.
            if (e.value("file", "") == fileOrText || e.value("text", "") == fileOrText) return e;
        }
        // No match gives a JSON null, which is how the tests ask whether an element is absent.
        return nullptr;
    }
    void Tap(double x, double y) { game.run("tap " + std::to_string(x) + " " + std::to_string(y)); }
    // Gives nullopt for a key that was never stored, so a test can tell that from a stored 0. A
    // value of another type than double makes std::get throw.
    std::optional<double> Stored(const std::string& key) {
        const auto value = game.engine().store().openBox(SETTINGS_BOX).retrieve(key);
        if (!value) return std::nullopt;
        return std::get<double>(*value);
    }

    // Before the store opens, so that its file sits on a disk that may fill.
    testing::FullDisk disk;
    // The order of the members matters: the engine opens its store in this directory, and the
    // screen holds on to the engine and the globals. Members are destroyed in reverse, so the
    // screen goes first and the directory outlives the engine.
    testing::TempDir data;
    testing::TestEngine game{data.path()};
    Globals globals;
    int returns = 0;
    std::unique_ptr<GameScreen> screen;
};

void ExpectAt(const nlohmann::json& e, double x, double y, const char* what) {
    // The ASSERT leaves this helper before a coordinate is read from a null element; the calling
    // test carries on with its next check.
    ASSERT_FALSE(e.is_null()) << what << " is missing";
    EXPECT_DOUBLE_EQ(e["x"].get<double>(), x) << what;
    EXPECT_DOUBLE_EQ(e["y"].get<double>(), y) << what;
}

TEST_F(LevelComplete, AWinIsScoredStoredAndLaidOut) {
    TheWinOf281();
    LoadLevelCompleteScreen(*screen, true);

    const nlohmann::json o = Outcome();
    EXPECT_EQ(o["levelWon"], true);
    EXPECT_EQ(o["levelScore"], 281);
    EXPECT_DOUBLE_EQ(o["materialPercentage"].get<double>(), 30);
    EXPECT_EQ(o["coins"], 3);
    EXPECT_EQ(o["newBest"], true);
    EXPECT_EQ(o["overlay"], "levelComplete");
    EXPECT_EQ(Stored("level3"), 281);
    EXPECT_EQ(Stored("levelmat3"), 30);
    // Winning level 3 also opens level 4, by storing a marker under the next level's key in place
    // of a score.
    EXPECT_EQ(Stored("level4"), LEVEL_OPEN);

    ExpectAt(Element("Panel_LevelComplete.png"), 480, 300, "panel");
    // The title and the notice are drawn smaller than their own size, over each other from the top.
    ExpectAt(Element("Title_KingdomSaved.png"), 480, 40 + 68 / 2.0, "title");
    EXPECT_DOUBLE_EQ(Element("Title_KingdomSaved.png")["xScale"].get<double>(), 0.8);
    ExpectAt(Element("A_New_HighScore.png"), 480, 112 + 48 / 2.0, "notice");
    ExpectAt(Element("Btn_ShareOnFB_normal.png"), 480, 525, "share");
    ExpectAt(Element("IconSmall_Next.png"), 845, 290, "next");
    ExpectAt(Element("Coin3.png"), 700, 280, "coins");
    ExpectAt(Element("Btn_AllLevels_Normal.png"), 300, 420, "all levels");
    ExpectAt(Element("Btn_TryAgain_Normal.png"), 660, 420, "try again");
    EXPECT_EQ(Element("Title_Pillaged.png"), nullptr);
    EXPECT_EQ(Element("Btn_VisitOnFB_normal.png"), nullptr);
    for (const char* text : {" Your Score:", "281"}) {
        const nlohmann::json e = Element(text);
        ASSERT_FALSE(e.is_null()) << text;
        // Texts are checked by their left and top edges; their centre would move with the width of
        // the words.
        EXPECT_DOUBLE_EQ(e["left"].get<double>(), std::string(text) == "281" ? 570 : 300) << text;
        EXPECT_DOUBLE_EQ(e["top"].get<double>(), 192) << text;
    }
    // The coins grow in from nothing.
    EXPECT_DOUBLE_EQ(Element("Coin3.png")["xScale"].get<double>(), 0.01);
    // The growth ends within this wait, so the scale must then be exactly full size.
    game.waitMs(550);
    EXPECT_DOUBLE_EQ(Element("Coin3.png")["xScale"].get<double>(), 1);
}

TEST_F(LevelComplete, ALowerSecondWinSaysGoodJobAndLeavesTheBestAlone) {
    engine::Box settings = game.engine().store().openBox(SETTINGS_BOX);
    // The earlier best has a higher score but less material left than the coming win, 500 against
    // 281 and 10 % against 30 %, so the two bests can be seen to move apart.
    settings.store(levelKey(3), 500.0);
    settings.store(levelmatKey(3), 10.0);
    ASSERT_TRUE(settings.save());
    TheWinOf281();
    LoadLevelCompleteScreen(*screen, true);
    EXPECT_EQ(Outcome()["newBest"], false);
    EXPECT_NE(Element("Good_Job.png"), nullptr);
    EXPECT_EQ(Element("A_New_HighScore.png"), nullptr);
    EXPECT_NE(Element("281"), nullptr);  // the run's own score is shown
    EXPECT_EQ(Stored("level3"), 500);
    // The score and the material percentage are kept as separate bests: 500 stays, while 10 rises
    // to 30 although the win itself scored lower.
    EXPECT_EQ(Stored("levelmat3"), 30);
}

TEST_F(LevelComplete, AllMaterialUsedShowsNoCoins) {
    TheWinOf281();
    // Overrides the counts set by TheWinOf281. With 0 of 10 left the 21 material points fall away,
    // so 281 becomes 260, while the figures and the bonus count as before.
    Leave(0, 0, 10);
    LoadLevelCompleteScreen(*screen, true);
    EXPECT_EQ(Outcome()["levelScore"], 260);
    EXPECT_EQ(Outcome()["coins"], 0);
    for (const char* coin : {"Coin1.png", "Coin2.png", "Coin3.png"}) EXPECT_EQ(Element(coin), nullptr) << coin;
}

// Two rules lose a level: three dead, whoever they are, or both royals dead, which needs just two.
// The first case leaves the king alive so that the royals' rule cannot be the one that answers.
TEST_F(LevelComplete, ALossStoresNothingAndShowsHowTheKingdomFell) {
    struct Case {
        const char* name;
        std::vector<const char*> dead;
        const char* reason;
    } cases[] = {
        {"three of the kingdom dead, the royals unhurt", {"Noble", "Guard", "Queen"}, "Pillaged1.png"},
        {"both royals dead", {"King", "Queen"}, "Pillaged2.png"},
    };
    for (const Case& c : cases) {
        // A fresh level for each case, or the dead of the case before would still be lying there.
        Open(3);
        for (const char* name : c.dead) Figure(name).isDead = true;
        LoadLevelCompleteScreen(*screen, false);
        EXPECT_EQ(Outcome()["levelWon"], false) << c.name;
        EXPECT_EQ(Outcome()["levelScore"], 0) << c.name;
        ExpectAt(Element("Title_Pillaged.png"), 480, 40 + 68 / 2.0, c.name);
        // The picture starts 4 below the title, which ends at 40 + 68 = 108. It is 122 high and
        // drawn at 0.8, so its centre lies at 112 + 48.8 = 160.8.
        ExpectAt(Element(c.reason), 480, 108 + 4 + 122 * 0.8 / 2, c.name);
        ExpectAt(Element("Btn_VisitOnFB_normal.png"), 480, 525, c.name);
        ExpectAt(Element("Btn_AllLevels_Normal.png"), 300, 420, c.name);
        ExpectAt(Element("Btn_TryAgain_Normal.png"), 660, 420, c.name);
        for (const char* winOnly : {"Title_KingdomSaved.png", "IconSmall_Next.png", "Btn_ShareOnFB_normal.png"}) {
            EXPECT_EQ(Element(winOnly), nullptr) << c.name << ": " << winOnly;
        }
        EXPECT_FALSE(game.engine().store().openBox(SETTINGS_BOX).retrieve(levelKey(3))) << c.name;
        // A loss must not open the next level either, so level 4 has no entry at all.
        EXPECT_FALSE(game.engine().store().openBox(SETTINGS_BOX).retrieve(levelKey(4))) << c.name;
    }
    // Visit opens the game's page.
    Tap(480, 525);
    // Exactly one address: showing the two losses opened none by itself.
    ASSERT_EQ(game.urls().opened().size(), 1u);
    EXPECT_EQ(game.urls().opened().front(), globals.config.gameFBPage);
}

// The screen's first pictures are decoded on a worker while the end of the attack plays, for either outcome:
// its first frame decodes none of them itself.
TEST_F(LevelComplete, ItsFirstFrameFindsItsPicturesDecoded) {
    engine::PictureDecoder& pictures = game.engine().pictures();
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        if (won) {
            TheWinOf281();
        } else {
            Open(3);
            for (const char* name : {"King", "Queen"}) Figure(name).isDead = true;
        }
        // ShowAll is given no outcome, so the flag has to be set before it starts the end of the
        // attack.
        s().outcome.levelWon = won;
        ShowAll(*screen);
        // The overview move comes first, then the delay, and after both the level-complete screen
        // appears by itself. The extra 100 ms leave some margin over the move.
        game.waitMs(OVERVIEW_MOVE_MS + 100);
        // The end view drawn: the world's pictures and the barbarians' are taken.
        ASSERT_TRUE(game.screenshot((data.path() / "end.png").string()));
        game.waitMs(LEVEL_COMPLETE_DELAY_MS);
        ASSERT_EQ(Outcome()["overlay"], "levelComplete");
        // The worker decodes in real time, which the game's clock does not govern, so this sleeps
        // on the real one: at most 1000 rounds of 10 ms, about ten seconds, before the check below
        // fails the test.
        for (int i = 0; i < 1000 && pictures.pending() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(pictures.pending(), 0u);
        // The counter belongs to the engine and keeps growing over both passes, so it is compared
        // with its own earlier value and not with zero.
        const std::size_t before = pictures.decodedByCaller();
        ASSERT_TRUE(game.screenshot((data.path() / "complete.png").string()));
        EXPECT_EQ(pictures.decodedByCaller(), before);
    }
}

TEST_F(LevelComplete, OnAKindleFireTheNextButtonSitsHigher) {
    // Set before the screen is laid out, as the layout is what depends on it: the next button
    // moves from 290 up to 280, while the coins and the share button keep their places.
    globals.isKF = true;
    TheWinOf281();
    LoadLevelCompleteScreen(*screen, true);
    ExpectAt(Element("IconSmall_Next.png"), 845, 280, "next");
    ExpectAt(Element("Coin3.png"), 700, 280, "coins");
    ExpectAt(Element("Btn_ShareOnFB_normal.png"), 480, 525, "share");
}

TEST_F(LevelComplete, TheScreenSwallowsTouchesMeantForTheWorld) {
    TheWinOf281();
    LoadLevelCompleteScreen(*screen, true);
    // The tool is compared with what it was before the tap, so the test does not depend on which
    // one a level starts with.
    const Tool before = s().editing.currentTool;
    Tap(100, 600);  // over the world, where the toolbar's material buttons were
    EXPECT_EQ(s().editing.currentTool, before);
    EXPECT_EQ(Outcome()["overlay"], "levelComplete");
}

TEST_F(LevelComplete, NextOpensTheFollowingLevelAndForgetsTheTemporaryRecord) {
    Open(1);
    SaveForUndo(game.engine().store(), ConstructionOf(s()));
    const auto saved = game.engine().store().boxNames();
    // Checks that the temporary record exists first; otherwise its absence after the tap would
    // prove nothing.
    ASSERT_EQ(std::count(saved.begin(), saved.end(), TempRecordName(1)), 1);
    LoadLevelCompleteScreen(*screen, true);
    Tap(845, 290);
    EXPECT_EQ(s().scene.currentLevel, 2);
    EXPECT_EQ(Outcome()["overlay"], nullptr);
    // Outcome fields are null again once the next level is loaded, so nothing of the old result is
    // left over for it.
    EXPECT_EQ(Outcome()["levelWon"], nullptr);
    const auto boxes = game.engine().store().boxNames();
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), TempRecordName(1)), 0);
    // Next goes straight from level to level; the way back to the list is not taken.
    EXPECT_EQ(returns, 0);
    game.waitMs(1600);
    EXPECT_TRUE(s().scene.isScreenReady);
}

TEST_F(LevelComplete, AllLevelsLeavesForTheListWithoutWritingARecord) {
    Open(2);
    LoadLevelCompleteScreen(*screen, false);
    const auto boxesBefore = game.engine().store().boxNames();
    Tap(300, 420);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(s().scene.levelData, std::nullopt);
    // The same names before and after: leaving neither adds a record nor drops one.
    EXPECT_EQ(game.engine().store().boxNames(), boxesBefore);
}

TEST_F(LevelComplete, NextOnTheLastLevelOpensThePromotionWhoseCloseButtonLeadsToTheList) {
    globals.config.gamePage = "https://example.com/zorvath";
    Open(MAX_LEVELS);
    LoadLevelCompleteScreen(*screen, true);
    Tap(845, 290);
    EXPECT_EQ(Outcome()["overlay"], "promo");
    EXPECT_EQ(s().scene.currentLevel, MAX_LEVELS);
    const nlohmann::json promo = Outcome()["promoScreen"];
    ASSERT_EQ(promo.size(), 4u);
    EXPECT_EQ(promo[1]["file"], "Promo1a.png");
    // The store area's centre is its left and top edge plus half its size, so it spans 130 to 830
    // across and 220 to 530 down. The tap at (480, 560) falls below it, the one at (200, 300)
    // inside.
    ExpectAt(promo[2], 130 + 350, 220 + 155, "store area");
    ExpectAt(promo[3], 850, 60, "close");
    EXPECT_EQ(promo[3]["width"], 102);

    Tap(480, 560);  // outside the store area: swallowed
    EXPECT_TRUE(game.urls().opened().empty());
    EXPECT_EQ(Outcome()["overlay"], "promo");
    Tap(200, 300);
    ASSERT_EQ(game.urls().opened().size(), 1u);
    // The test device is a Linux desktop, which has no app store: the game's own page.
    EXPECT_EQ(game.urls().opened().front(), globals.config.gamePage);

    Tap(850, 60);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(s().scene.levelData, std::nullopt);
}

// The keys alone through both overlays: the ring steps either way, Enter presses, Escape leaves for the list.
TEST_F(LevelComplete, TheKeysWalkTheLevelCompleteScreenAndThePromotion) {
    globals.config.gamePage = "https://example.com/zorvath";
    Open(MAX_LEVELS);
    LoadLevelCompleteScreen(*screen, false);
    const struct {
        const char* key;
        const char* lands;
    } steps[] = {{"shift+tab", "allLevels"}, {"shift+tab", "visit"}, {"shift+tab", "tryAgain"}, {"tab", "visit"}};
    EXPECT_EQ(Outcome()["overlayFocus"], "tryAgain");
    for (const auto& step : steps) {
        game.run(std::string("key ") + step.key);
        EXPECT_EQ(Outcome()["overlayFocus"], step.lands) << "after " << step.key;
    }
    game.run("key escape");
    EXPECT_EQ(returns, 1) << "Escape is the all-levels button";

    Open(MAX_LEVELS);
    LoadLevelCompleteScreen(*screen, true);
    ASSERT_EQ(Outcome()["overlayFocus"], "next");
    game.run("key enter");
    ASSERT_EQ(Outcome()["overlay"], "promo");
    // The focus moves to the promotion along with the overlay, starting at its close button, so a
    // second Enter would leave and not open the store.
    EXPECT_EQ(Outcome()["overlayFocus"], "close");
    EXPECT_EQ(Outcome()["promoScreen"].size(), 4u) << "the ring is drawn above the promotion, not among it";
    game.run("key shift+tab\nkey enter");
    EXPECT_EQ(Outcome()["overlayFocus"], "store");
    ASSERT_EQ(game.urls().opened().size(), 1u);
    EXPECT_EQ(game.urls().opened().front(), globals.config.gamePage);
    game.run("key escape");
    // The second return of this test: the counter still holds the one from the Escape on the
    // level-complete screen.
    EXPECT_EQ(returns, 2) << "Escape is the close button";
    EXPECT_EQ(s().scene.levelData, std::nullopt);
}

TEST_F(LevelComplete, AWinThatCannotBeSavedIsToldAndTheScreenStaysUsable) {
    // Has to be set up before the save fails, and the disk is filled after the level has loaded,
    // so that the win is the save that meets it.
    TellFailedSaves(game.engine());
    TheWinOf281();
    disk.full = true;
    LoadLevelCompleteScreen(*screen, true);
    game.frames(1);

    ASSERT_EQ(game.alerts().shown().size(), 1u);
    EXPECT_EQ(game.alerts().shown()[0].title, "Zorvath");
    EXPECT_NE(game.alerts().shown()[0].message.find("the disk is full"), std::string::npos)
        << game.alerts().shown()[0].message;
    EXPECT_EQ(Outcome()["progressSaved"], false);
    EXPECT_EQ(Outcome()["levelScore"], 281);
    EXPECT_EQ(Outcome()["overlay"], "levelComplete");
    // Space is given back before a second engine opens the same directory. Reading through a new
    // engine shows what reached the disk, not what the running one still holds in memory.
    disk.full = false;
    EXPECT_EQ(testing::TestEngine(data.path()).engine().store().openBox(SETTINGS_BOX).retrieve(levelKey(3)),
              std::nullopt);

    // The alert is answered first; the button under it must then work as usual.
    game.run("alert 1");
    Tap(300, 420);
    EXPECT_EQ(returns, 1);
}

TEST(NextLevel, WhereTheNextButtonLeads) {
    using Kind = NextLevelStep::Kind;
    struct Case {
        int level, region, maxLevels;
        bool regionSaved;
        Kind kind;
        int toLevel, toRegion;
    } cases[] = {
        {1, 0, 5, false, Kind::Level, 2, 0},
        {4, 0, 5, false, Kind::Level, 5, 0},
        {5, 0, 5, true, Kind::Promotion, 5, 0},
        {5, 0, 10, false, Kind::RegionLocked, 5, 0},
        {5, 0, 10, true, Kind::Level, 6, 1},
        {7, 1, 10, false, Kind::Level, 8, 1},
    };
    for (const Case& c : cases) {
        const NextLevelStep step = NextLevelFrom(c.level, c.region, c.maxLevels, c.regionSaved);
        EXPECT_EQ(step.kind, c.kind) << c.level << " of " << c.maxLevels;
        // The other kinds lead to no level, so their target columns in the table are not checked.
        if (step.kind != Kind::Level) continue;
        EXPECT_EQ(step.level, c.toLevel) << c.level;
        EXPECT_EQ(step.region, c.toRegion) << c.level;
    }
    EXPECT_EQ(RegionLockedMessage(0),
              "You may not proceed to Deerhaven until all parts of Coldborough have been saved from the barbarian "
              "onslaught!");
}


// Whether the screen shows a text holding exactly this.
bool Shows(const nlohmann::json& elements, const std::string& text) {
    // The whole text has to match, so "3" is not found inside "30"; an element without text counts
    // as empty.
    return std::any_of(elements.begin(), elements.end(), [&](const nlohmann::json& e) { return e.value("text", "") == text; });
}

TEST_F(LevelComplete, TheAccountOfAWinAddsUpAndStaysOnTheScreen) {
    struct Case {
        const char* name;
        std::vector<const char*> dead;
        int guardIndex;
        int wood, stone, total;
        const char* verdict;
        const char* text;
        int figurePoints, materialPoints, bonus, coins, piecesForNextCoin;
    } cases[] = {
        {"everyone alive, unhurt", {}, 1, 2, 1, 10, "saved", "Everyone came through the attack alive.", 146, 21, 150,
         3, 0},
        {"the noble fell, the guard hurt", {"Noble"}, 3, 2, 1, 10, "savedAtACost", "Saved at a cost: the noble fell.",
         110, 21, 150, 3, 0},
        {"the queen and the guard fell", {"Queen", "Guard"}, 1, 1, 0, 10, "savedAtACost",
         "Saved at a cost: the queen and the guard fell.", 80, 3, 0, 1, 1},
        {"nothing left", {}, 1, 0, 0, 10, "saved", "Everyone came through the attack alive.", 146, 0, 150, 0, 1},
    };
    for (const Case& c : cases) {
        Open(3);
        for (const char* name : c.dead) Figure(name).isDead = true;
        // Set even where the guard is among the dead, which lets the third case show that an
        // unhurt figure index earns a fallen guard no mention as alive.
        Figure("Guard").figure->index = c.guardIndex;
        Leave(c.wood, c.stone, c.total);
        LoadLevelCompleteScreen(*screen, true);
        const nlohmann::json o = Outcome();
        // A reference into `o`, which therefore has to stay in scope for as long as `a` is read.
        const nlohmann::json& a = o["account"];
        ASSERT_TRUE(a.is_object()) << c.name;
        EXPECT_EQ(a["verdict"], c.verdict) << c.name;
        EXPECT_EQ(a["text"], c.text) << c.name;
        EXPECT_EQ(a["fallen"].size(), c.dead.size()) << c.name;
        EXPECT_EQ(a["figuresAlive"], int(s().world.characters.size() - c.dead.size())) << c.name;
        EXPECT_EQ(a["figurePoints"], c.figurePoints) << c.name;
        EXPECT_EQ(a["materialLeft"], c.wood + c.stone) << c.name;
        EXPECT_EQ(a["materialPoints"], c.materialPoints) << c.name;
        EXPECT_EQ(a["bonus"], c.bonus) << c.name;
        EXPECT_EQ(a["coins"], c.coins) << c.name;
        EXPECT_EQ(a["piecesForNextCoin"], c.piecesForNextCoin) << c.name;
        // The parts make the total, the total is the score.
        const int sum = a["figurePoints"].get<int>() + a["materialPoints"].get<int>() + a["bonus"].get<int>();
        EXPECT_EQ(a["total"], sum) << c.name;
        EXPECT_EQ(o["levelScore"], sum) << c.name;

        // Two seconds on, every part is still on the screen, as the player reads it.
        game.waitMs(2000);
        const nlohmann::json shown = Outcome()["levelCompleteScreen"];
        EXPECT_TRUE(Shows(shown, c.text)) << c.name;
        for (const char* part : {"figurePoints", "materialPoints", "bonus", "total"}) {
            EXPECT_TRUE(Shows(shown, std::to_string(a[part].get<int>()))) << c.name << ": " << part;
        }
        const std::size_t figures = s().world.characters.size();
        EXPECT_TRUE(Shows(shown, "Figures alive: " + std::to_string(figures - c.dead.size()) + " of " +
                                     std::to_string(figures)))
            << c.name;
        EXPECT_TRUE(Shows(shown, "Material left: " + std::to_string(c.wood + c.stone) + " of 10")) << c.name;
        // Coins come at steps of 10 %: one piece of 10 left is one coin, so the next is at (1 + 1)
        // * 10 = 20 %, one piece away. With three coins there is no next one and the line says so.
        const std::string next = c.coins == 3 ? "Every coin won"
                                              : "Next coin: " + std::to_string((c.coins + 1) * 10) + " %, " +
                                                    std::to_string(c.piecesForNextCoin) +
                                                    (c.piecesForNextCoin == 1 ? " piece more" : " pieces more");
        EXPECT_TRUE(Shows(shown, next)) << c.name << ": " << next;
    }
}

TEST_F(LevelComplete, ALossSaysByWhichRuleAndWhoStillStands) {
    struct Case {
        std::vector<const char*> dead;
        const char* verdict;
        const char* text;
        const char* standing;
    } cases[] = {
        {{"Noble", "Guard", "Queen"}, "lostThreeFell", "Lost, three fell: the queen, the noble and the guard.",
         "Still standing: the king."},
        {{"King", "Queen"}, "lostBothRoyals", "Lost: the king and the queen both fell.",
         "Still standing: the noble and the guard."},
    };
    for (const Case& c : cases) {
        Open(3);
        for (const char* name : c.dead) Figure(name).isDead = true;
        LoadLevelCompleteScreen(*screen, false);
        const nlohmann::json a = Outcome()["account"];
        EXPECT_EQ(a["verdict"], c.verdict);
        EXPECT_EQ(a["text"], c.text);
        EXPECT_FALSE(a.contains("total")) << "a loss is not scored";
        const nlohmann::json shown = Outcome()["levelCompleteScreen"];
        EXPECT_TRUE(Shows(shown, c.text)) << c.text;
        EXPECT_TRUE(Shows(shown, c.standing)) << c.standing;
    }
}

// Every picture and text of the screen, but the backdrop and the panel under everything, keeps clear of
// every button: nothing hides behind one, and no button covers a word.
TEST_F(LevelComplete, NothingIsDrawnUnderAButton) {
    struct Case {
        const char* name;
        bool won;
        bool kindleFire;
        std::vector<const char*> dead;
    } cases[] = {
        {"a win", true, false, {}},
        {"a win at a cost", true, false, {"Queen", "Guard"}},
        {"a win on a Kindle Fire", true, true, {"Noble"}},
        {"a loss by three", false, false, {"Noble", "Guard", "Queen"}},
        {"a loss of both royals", false, true, {"King", "Queen"}},
    };
    for (const Case& c : cases) {
        globals.isKF = c.kindleFire;
        Open(3);
        for (const char* name : c.dead) Figure(name).isDead = true;
        Leave(2, 1, 10);
        LoadLevelCompleteScreen(*screen, c.won);
        game.waitMs(600);  // the coins have grown
        const auto& children = s().outcome.levelCompleteScreen->children();
        std::vector<engine::Bounds> buttons;
        // Buttons are gathered in a first pass, since an element may come before or after the
        // button it has to keep clear of.
        for (const engine::DisplayPtr& child : children) {
            if (dynamic_cast<const ui::Button*>(child.get())) buttons.push_back(child->contentBounds());
        }
        ASSERT_GE(buttons.size(), 3u) << c.name;
        // The first two children are the backdrop and the panel, which lie under the buttons on
        // purpose.
        for (std::size_t i = 2; i < children.size(); ++i) {
            const engine::DisplayObject& element = *children[i];
            if (dynamic_cast<const ui::Button*>(&element)) continue;
            const engine::Bounds e = element.contentBounds();
            for (const engine::Bounds& b : buttons) {
                // Two boxes overlap when they do so on both axes. The comparisons are strict, so
                // boxes that merely share an edge pass: a text ending at 300 may sit beside a
                // button starting at 300.
                const bool overlap = e.xMin < b.xMax && b.xMin < e.xMax && e.yMin < b.yMax && b.yMin < e.yMax;
                EXPECT_FALSE(overlap) << c.name << ": element " << i << " (" << element.kind() << ") at " << e.xMin
                                      << ".." << e.xMax << ", " << e.yMin << ".." << e.yMax << " under a button at "
                                      << b.xMin << ".." << b.xMax << ", " << b.yMin << ".." << b.yMax;
            }
        }
    }
}

}  // namespace
}  // namespace zorvath
