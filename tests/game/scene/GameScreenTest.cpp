#include "common/Levels.h"
#include "common/Tools.h"
#include "game/scene/GameScreen.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/runtime/Log.h"
#include "engine/scene/Shapes.h"
#include "game/scene/Figures.h"
#include "game/view/ScreenToWorld.h"
#include "tests/support/GameOnLevel.h"
#include "tests/support/ScreenshotCheck.h"

namespace zorvath {
namespace {

using engine::Image;

template <typename T>
const T& As(const engine::DisplayPtr& object) {
    const T* typed = dynamic_cast<const T*>(object.get());
    EXPECT_NE(typed, nullptr);
    return *typed;
}

// The screen on a test level, loaded but left at the start of its opening move.
class GameScreenScene : public testing::GameOnLevel {
protected:
    GameScreen& Load(int level) {
        root = screen.LoadLevel(level, 0);
        EXPECT_NE(root, nullptr) << screen.loadError();
        return screen;
    }
    void FinishOpeningMove() { testing::FinishOpeningMove(game); }

    engine::GroupPtr root;
};

TEST_F(GameScreenScene, BuildsTheLayeredWorldOnTopOfTheStage) {
    Load(1);
    EXPECT_EQ(game.engine().stage().root()->child(game.engine().stage().root()->numChildren()), root);
    ASSERT_EQ(root->numChildren(), 2);
    EXPECT_EQ(root->child(1), s().world.backgroundGroup);
    EXPECT_EQ(root->child(2), s().world.drawingScreen);
    EXPECT_EQ(As<Image>(s().world.backgroundGroup->child(1)).file, "MireIsland_BG.jpg");
    EXPECT_EQ(s().scene.region, "MireIsland");

    const auto& world = *s().world.drawingScreen;
    EXPECT_EQ(world.W, 1650);
    EXPECT_EQ(world.H, 960);
    EXPECT_EQ(world.child(1), s().world.terrainGroup);
    const Image& terrain = As<Image>(s().world.terrainGroup->child(1));
    EXPECT_EQ(terrain.file, "Scene01.png");
    EXPECT_EQ(terrain.width, 1650);
    EXPECT_EQ(terrain.x, 825);
    EXPECT_EQ(terrain.y, 480);
    const engine::GroupPtr layers[] = {s().world.gridLayer, s().world.characterLayer, s().world.plankLayer,
                                       s().world.spareLayer, s().world.blockLayer, s().world.topSpareLayer};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(world.child(i + 2), layers[i]) << "layer " << i + 2;

    // The grid picture, then the restrict line 200 right of the first barbarian point, then the hint of the
    // first shot's line of fire.
    ASSERT_EQ(s().world.gridLayer->numChildren(), 3);
    EXPECT_EQ(As<Image>(s().world.gridLayer->child(1)).file, "grid.png");
    EXPECT_EQ(s().world.gridLayer->child(1)->alpha, 0.25);
    EXPECT_EQ(s().scene.restrictLineX, 350);
    const auto& line = As<engine::Line>(s().world.gridLayer->child(2));
    EXPECT_EQ(line.points.front().x, 350);
    EXPECT_EQ(line.points.back().x, 350);
    EXPECT_EQ(line.points.back().y, 960);
    EXPECT_EQ(line.width, 5);
    EXPECT_EQ(line.alpha, 0.6);
    EXPECT_EQ(line.color.r, 200) << "red";
    EXPECT_EQ(s().world.gridLayer->child(3), s().scout.fireHint);

    // Hidden ground segments after the layers: six along the big polygon (one pair of its points is
    // repeated), three along the rock; then the camp.
    ASSERT_EQ(s().world.groundSegments.size(), 9u);
    ASSERT_EQ(world.numChildren(), 7 + 9 + 1);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(world.child(8 + i), s().world.groundSegments[std::size_t(i)]);
        EXPECT_FALSE(s().world.groundSegments[std::size_t(i)]->isVisible);
    }
    EXPECT_EQ(s().world.grounds.size(), 2u);
    EXPECT_EQ(world.child(world.numChildren()), s().world.barbarianCamp);
    // The siege engine's sprite waits hidden behind its still picture, both standing on the camp's point.
    ASSERT_EQ(s().world.barbarianCamp->child(1), s().siege.siegeEngine);
    EXPECT_FALSE(s().siege.siegeEngine->isVisible);
    const Image& siegeEngine = As<Image>(s().world.barbarianCamp->child(2));
    EXPECT_EQ(siegeEngine.file, "ZorvathAnime0001.png");
    EXPECT_TRUE(siegeEngine.isVisible);
    EXPECT_EQ(siegeEngine.x, 150);
    EXPECT_EQ(siegeEngine.y, 700 - 140);
    EXPECT_EQ(s().siege.siegeEngine->x, 150);
    EXPECT_EQ(s().siege.siegeEngine->y, 700 - 140);
    // The commander at 0.7 right of it, the barbarian with his sword left of it, on one line.
    EXPECT_EQ(s().world.barbarianCamp->child(3), s().siege.commanderSprite);
    EXPECT_DOUBLE_EQ(s().siege.commanderSprite->xScale, 0.7);
    EXPECT_EQ(s().siege.commanderSprite->x, 150 + 251.0 / 2);
    const Image& viking = As<Image>(s().world.barbarianCamp->child(4));
    EXPECT_EQ(viking.file, "Viking2_01.png");
    EXPECT_EQ(viking.x, 150 - 251.0 / 2 - 38);
    EXPECT_EQ(viking.y, s().siege.commanderSprite->y);
}

TEST_F(GameScreenScene, BudgetFlagsAndTotalFromThePositiveCounts) {
    Load(1);
    const GameLevelData& d = *s().scene.levelData;
    EXPECT_TRUE(d.bShowWoodBtn);
    EXPECT_TRUE(d.bShowStoneBtn);
    EXPECT_TRUE(d.bShowMudBtn);
    EXPECT_TRUE(d.bShowArchBtn);
    EXPECT_TRUE(d.bShowColumnBtn);
    EXPECT_FALSE(d.bShowSpireBtn);   // 0
    EXPECT_FALSE(d.bShowBarrelBtn);  // no item: -1
    EXPECT_EQ(s().budget.totalMaterial, 2 + 10 + 6 + 4 + 2 + 3);  // ropes count too
    EXPECT_EQ(s().budget.initialMaterial.nRopes, 2);
    EXPECT_EQ(s().budget.initialMaterial.nWood, 10);
    EXPECT_EQ(s().budget.initialMaterial.nSpires, 0);
    EXPECT_EQ(s().budget.initialMaterial.nBarrels, -1);
    EXPECT_EQ(s().budget.initialMaterial.nColumns, 3);
    EXPECT_EQ(s().editing.nextPieceId, 1);
    EXPECT_EQ(s().toolbar.pieceLength, 105);
    EXPECT_EQ(s().editing.currentTool, NO_TOOL);
}

TEST_F(GameScreenScene, FiguresStandOnTheirPointsKingsFirst) {
    Load(1);
    ASSERT_EQ(s().world.characters.size(), 4u);
    const char* names[] = {"King", "Queen", "Noble", "Guard"};
    const double xs[] = {1200, 1260, 1140, 1320};
    for (std::size_t i = 0; i < 4; ++i) {
        const Character& c = s().world.characters[i];
        EXPECT_EQ(c.myName, names[i]);
        EXPECT_EQ(c.figure->myName, names[i]);
        EXPECT_FALSE(c.isDead);
        EXPECT_EQ(c.figure->pos, i);
        EXPECT_EQ(c.figure->x, xs[i]);
        EXPECT_EQ(c.figure->y, 690 - 37.5);
        EXPECT_EQ(c.figure->bounds.bottom, 690);
        EXPECT_EQ(c.figure->axis[0].size(), 4u);
        EXPECT_EQ(s().world.characterLayer->child(int(i) + 1), c.figure);
        ASSERT_EQ(c.figure->numChildren(), 3);
        EXPECT_TRUE(c.figure->child(1)->isVisible);
        EXPECT_FALSE(c.figure->child(2)->isVisible);
        EXPECT_FALSE(c.figure->child(3)->isVisible);
    }
    const Image& king = As<Image>(s().world.characters[0].figure->child(1));
    EXPECT_EQ(king.file, "Char_King_Norm.png");
    EXPECT_EQ(king.width, 52.5);
    EXPECT_EQ(As<Image>(s().world.characters[3].figure->child(3)).file, "Char_Guard_Extreme.png");
    const Outline& b = s().world.characters[0].figure->bounds;
    EXPECT_EQ(b.left, 1200 - 26.25);
    EXPECT_EQ(b.top, 615);
    EXPECT_EQ(b.polygons[0][1].x, 1200 + 26.25);  // top right after top left
    EXPECT_EQ(b.polygons[0][1].y, 615);
}

TEST_F(GameScreenScene, KingdomCentreAndCameraTarget) {
    Load(1);
    // Figure centres from x 1140 to 1320, all at y 652.5; the target is clamped both ways.
    EXPECT_EQ(s().scene.kingdomCenterX, 1230);
    EXPECT_EQ(s().scene.kingdomCenterY, 652.5);
    EXPECT_EQ(s().camera.xKingdom, -650);
    EXPECT_EQ(s().camera.yKingdom, -320);

    // A king at (600, 700) and a queen at (700, 700).
    Load(2);
    EXPECT_EQ(s().scene.kingdomCenterX, 650);
    EXPECT_EQ(s().scene.kingdomCenterY, 662.5);
    EXPECT_EQ(s().camera.xKingdom, -170);
    EXPECT_EQ(s().camera.yKingdom, -320);
    EXPECT_EQ(s().scene.restrictLineX, 300);
    EXPECT_EQ(s().budget.totalMaterial, 5);
    EXPECT_FALSE(s().scene.levelData->bShowWoodBtn);
}

TEST_F(GameScreenScene, OpeningMoveWaitsThenClosesInOnTheKingdom) {
    Load(1);
    EXPECT_EQ(s().camera.zoomFactor, 0.667);
    EXPECT_EQ(s().world.drawingScreen->xScale, 0.667);
    EXPECT_EQ(s().world.backgroundGroup->xScale, 0.8);
    EXPECT_EQ(s().world.backgroundGroup->zoom, 1.1);
    EXPECT_FALSE(s().scene.isScreenReady);

    game.waitMs(480);
    EXPECT_EQ(s().world.drawingScreen->x, 0);
    EXPECT_EQ(s().world.drawingScreen->xScale, 0.667);
    game.waitMs(900);
    EXPECT_FALSE(s().scene.isScreenReady);
    EXPECT_LT(s().world.drawingScreen->x, 0);
    EXPECT_GT(s().world.drawingScreen->x, -975);

    game.waitMs(220);
    EXPECT_TRUE(s().scene.isScreenReady);
    EXPECT_EQ(s().camera.zoomFactor, 1.2);
    // The target converted on the grid at the loading scale: about one and a half times (-650, -320).
    EXPECT_EQ(s().world.drawingScreen->x, -975);
    EXPECT_EQ(s().world.drawingScreen->y, -480);
    EXPECT_EQ(s().world.drawingScreen->xScale, 1.2);
    EXPECT_EQ(s().world.drawingScreen->yScale, 1.2);
    EXPECT_EQ(s().world.backgroundGroup->x, -650);
    EXPECT_EQ(s().world.backgroundGroup->y, -320);
    EXPECT_EQ(s().world.backgroundGroup->xScale, 1.1);
}

TEST_F(GameScreenScene, ScreenPointsConvertToWorldPointsAfterTheMove) {
    Load(1);
    FinishOpeningMove();
    // The world's origin lies 975 left of and 480 above the screen's, at scale 1.2.
    const Point grid = ConvertdrawingScreenToView(s().camera, s().world, 393, 303);
    EXPECT_EQ(grid.x, 1140);  // (393 + 975) / 18 = 76 grid steps
    EXPECT_EQ(grid.y, 660);
    const Point exact = ConvertdrawingScreenToView1(s().camera, s().world, 393, 303);
    EXPECT_EQ(exact.x, 1140);
    EXPECT_EQ(exact.y, 653);
    // Halves go up on the grid: (402 + 975) / 18 is 76.5 grid steps.
    EXPECT_EQ(ConvertdrawingScreenToView(s().camera, s().world, 402, 0).x, 1155);
    EXPECT_EQ(ConvertdrawingScreenToView(s().camera, s().world, 401.9, 0).x, 1140);
    const Point back = WorldToScreenPoint(s().camera, s().world, ScreenToWorldPoint(s().camera, s().world, 393, 303));
    EXPECT_DOUBLE_EQ(back.x, 393);
    EXPECT_DOUBLE_EQ(back.y, 303);
}

// The kingdom of test level 5 stands near the world's left end: the opening move leaves the world's origin
// right of the screen's left edge, and a tap must still land where the finger is.
TEST_F(GameScreenScene, ATapLandsUnderTheFingerWhenTheWorldStandsRightOfTheScreensEdge) {
    Load(5);
    FinishOpeningMove();
    const double worldX = s().world.drawingScreen->x;
    ASSERT_GT(worldX, 0);
    EXPECT_DOUBLE_EQ(ScreenToWorldPoint(s().camera, s().world, worldX + 120, 0).x, 100);
    EXPECT_DOUBLE_EQ(WorldToScreenPoint(s().camera, s().world, {100, 0}).x, worldX + 120);

    const engine::Bounds stone = s().toolbar.buttons.materialButton(PieceType::Stone)->contentBounds();
    game.run("tap " + std::to_string((stone.xMin + stone.xMax) / 2) + " " + std::to_string((stone.yMin + stone.yMax) / 2));
    ASSERT_EQ(s().editing.currentTool, STONE_MODE);
    game.run("tap 600 300\nwait 100");
    ASSERT_EQ(s().world.brickblocks.size(), 1u);
    // Where the scene graph draws the block: within half a grid step of the finger.
    const Point drawn = s().world.brickblocks[0]->localToContent({0, 0});
    EXPECT_NEAR(drawn.x, 600, gridStep / 2 * s().camera.zoomFactor);
    EXPECT_NEAR(drawn.y, 300, gridStep / 2 * s().camera.zoomFactor);
}

TEST_F(GameScreenScene, ContentAboveOrLeftOfTheWorldDoesNotShiftTheConversion) {
    Load(1);
    FinishOpeningMove();
    const Point before = ScreenToWorldPoint(s().camera, s().world, 393, 303);
    // A selection ring around a piece near the world's top corner reaches out of the world.
    auto ring = engine::Circle::create(100);
    ring->x = 20;
    ring->y = 20;
    s().world.drawingScreen->insert(ring);
    const Point after = ScreenToWorldPoint(s().camera, s().world, 393, 303);
    EXPECT_DOUBLE_EQ(after.x, before.x);
    EXPECT_DOUBLE_EQ(after.y, before.y);
}

TEST_F(GameScreenScene, ClearingDuringTheOpeningMoveStopsIt) {
    Load(1);
    game.waitMs(700);
    const auto world = s().world.drawingScreen;
    screen.ClearLevel();
    EXPECT_TRUE(root->isRemoved());
    EXPECT_FALSE(s().scene.levelData.has_value());
    EXPECT_EQ(s().world.characters.size(), 0u);
    const double x = world->x;
    game.waitMs(1500);
    EXPECT_EQ(world->x, x);
    EXPECT_FALSE(s().scene.isScreenReady);

    // Loading again replaces the whole scene, and an early reload cancels the pending wait.
    Load(2);
    const auto first = root;
    Load(1);
    EXPECT_TRUE(first->isRemoved());
    FinishOpeningMove();
    EXPECT_TRUE(s().scene.isScreenReady);
    EXPECT_EQ(s().world.drawingScreen->x, -975);
}

TEST_F(GameScreenScene, ClearCharactersForgetsTheFigures) {
    Load(1);
    const auto layer = s().world.characterLayer;
    ClearCharacters(screen.state());
    EXPECT_TRUE(layer->isRemoved());
    EXPECT_TRUE(s().world.characters.empty());
    EXPECT_EQ(s().world.drawingScreen->numChildren(), 7 + 9);
}

TEST_F(GameScreenScene, ALevelThatDoesNotLoadLeavesNothingAndSaysWhy) {
    engine::clearLoggedErrors();
    const int before = game.engine().stage().root()->numChildren();
    EXPECT_EQ(screen.LoadLevel(3, 0), nullptr);  // no queen
    EXPECT_NE(screen.loadError().find("Scene03.svg"), std::string::npos) << screen.loadError();
    EXPECT_NE(screen.loadError().find("queen"), std::string::npos) << screen.loadError();
    EXPECT_EQ(engine::loggedErrors().back(), screen.loadError());
    EXPECT_EQ(game.engine().stage().root()->numChildren(), before);
    EXPECT_FALSE(s().scene.levelData.has_value());

    EXPECT_EQ(screen.LoadLevel(4, 0), nullptr);  // no such file
    EXPECT_NE(screen.loadError().find("Scene04.svg"), std::string::npos) << screen.loadError();

    // A good level afterwards loads as usual and clears the message.
    Load(1);
    EXPECT_EQ(screen.loadError(), "");
}

TEST_F(GameScreenScene, KindleFireLosesTheBottomStrip) {
    EXPECT_EQ(screen.screenWidth(), 960);
    EXPECT_EQ(screen.screenHeight(), 640);
    Globals kf;
    kf.isKF = true;
    GameScreen raised(game.engine(), kf, [] {}, testing::TestLevelsDir());
    EXPECT_EQ(raised.screenHeight(), 620);
    EXPECT_TRUE(game.engine().stage().multitouch());
}

TEST_F(GameScreenScene, DumpShowsTheLevelUnderTheGamesNames) {
    game.run("dump");
    Load(1);
    FinishOpeningMove();
    game.run("dump");
    std::istringstream lines(game.output());
    std::string before, after;
    std::getline(lines, before);
    std::getline(lines, after);
    EXPECT_TRUE(nlohmann::json::parse(before)["game"]["currentLevel"].is_null());
    const nlohmann::json g = nlohmann::json::parse(after)["game"];
    EXPECT_EQ(g["currentLevel"], 1);
    EXPECT_EQ(g["levelData"]["nWood"], 10);
    EXPECT_EQ(g["levelData"]["bShowSpireBtn"], false);
    EXPECT_EQ(g["totalMaterial"], 27);
    EXPECT_EQ(g["restrictLineX"], 350);
    EXPECT_EQ(g["kingdomCenterX"], 1230);
    EXPECT_EQ(g["xKingdom"], -650);
    EXPECT_EQ(g["yKingdom"], -320);
    EXPECT_EQ(g["zoomFactor"], 1.2);
    EXPECT_EQ(g["drawingScreen"]["x"], -975);
    EXPECT_EQ(g["drawingScreen"]["xScale"], 1.2);
    EXPECT_EQ(g["backgroundGroup"]["y"], -320);
    EXPECT_EQ(g["backgroundGroup"]["zoom"], 1.1);
    EXPECT_EQ(g["isScreenReady"], true);
    ASSERT_EQ(g["characters"].size(), 4u);
    EXPECT_EQ(g["characters"][1]["myName"], "Queen");
    EXPECT_EQ(g["characters"][1]["x"], 1260);
}

TEST_F(GameScreenScene, ScreenshotAfterTheOpeningMove) {
    Load(1);
    FinishOpeningMove();
    const std::string path = std::string(ZORVATH_TEST_BINARY_DIR) + "/game-opening-move.png";
    ASSERT_TRUE(game.screenshot(path));
    // The king in the middle of his family; the sky's top left corner is far from him.
    testing::ExpectScreenshotShows(game, path, *s().world.characters[0].figure, {5, 5});
}

// The shipped levels, from the assets folder: after the opening move the whole royal family is on screen.
class ShippedLevelOpening : public testing::GameOnLevel, public ::testing::WithParamInterface<int> {
protected:
    ShippedLevelOpening() : GameOnLevel(std::string()) {}
};

TEST_P(ShippedLevelOpening, OpeningMoveFramesTheKingdom) {
    OpenLevel(GetParam());
    for (const Character& c : s().world.characters) {
        const engine::Bounds b = c.figure->contentBounds();
        EXPECT_GE(b.xMin, 0) << c.myName;
        EXPECT_LE(b.xMax, 960) << c.myName;
        EXPECT_GE(b.yMin, 0) << c.myName;
        EXPECT_LE(b.yMax, 640) << c.myName;
    }
    // Nothing of the world's edge shows at the right or the bottom.
    const engine::Bounds world = s().world.terrainGroup->contentBounds();
    EXPECT_GE(world.xMax, 960);
    EXPECT_GE(world.yMax, 640);
    if (GetParam() == 1) {
        const std::string path = std::string(ZORVATH_TEST_BINARY_DIR) + "/game-level1-opening-move.png";
        ASSERT_TRUE(game.screenshot(path));
        testing::ExpectScreenshotShows(game, path, *s().world.characters[0].figure, {5, 5});
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelOpening, ::testing::Range(1, MAX_LEVELS + 1));

}  // namespace
}  // namespace zorvath
