/*
 * Checks the point labels shown over a won level: their texts and positions, the copy of the
 * toolbar they stand over, how they grow and hold, and their removal when the level-complete
 * screen loads. SetUp brings level 3 into a known end state; the tests then call DisplayScore and
 * read the labels and their group from the outcome state, running frames where the animation
 * matters.
 */
#include "game/outcome/ScoreLabels.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/outcome/EndSequence.h"
#include "game/outcome/LevelCompleteScreen.h"
#include "game/outcome/OutcomeDump.h"
#include "game/outcome/Overview.h"
#include "game/scene/GameScreen.h"
#include "game/toolbar/ToolbarButtons.h"
#include "tests/support/TestEngine.h"

namespace zorvath {
namespace {

// Level 3 won and shown whole: the royals unhurt, the noble dead, the guard badly hurt, 2 planks and a stone
// left and nothing else of its five kinds.
class ScoreLabels : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(screen.LoadLevel(3, 0), nullptr) << screen.loadError();
        game.waitMs(1600);
        Figure("Noble").isDead = true;
        // The guard is still alive at index 3, so he gets a label, while the dead noble gets none.
        Figure("Guard").figure->index = 3;
        MaterialCounts& left = *s().scene.levelData;
        for (const MaterialCounter& counter : kMaterialCounters) {
            // Counters at 0 or below keep their value; the rest are cleared before wood and stone
            // get their remainders.
            if (left.*counter.count > 0) left.*counter.count = 0;
        }
        left.nWood = 2;
        left.nStoneBlocks = 1;
        auto& world = *s().world.drawingScreen;
        world.x = world.y = 0;
        world.xScale = OVERVIEW_X_SCALE;
        world.yScale = OVERVIEW_ZOOM;
        s().camera.zoomFactor = OVERVIEW_ZOOM;
    }
    GameState& s() { return screen.state(); }
    Character& Figure(const char* myName) {
        for (Character& c : s().world.characters) {
            if (c.myName == myName) return c;
        }
        throw std::runtime_error(std::string("no ") + myName);
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& label : s().outcome.scoreLabels) texts.push_back(label->text());
        return texts;
    }
    // Takes the first child of the label group that is itself a group to be the toolbar copy, and
    // throws if there is none.
    const engine::Group& Replica() {
        for (const engine::DisplayPtr& child : s().outcome.scoreLabelGroup->children()) {
            if (const auto* group = dynamic_cast<const engine::Group*>(child.get())) return *group;
        }
        throw std::runtime_error("no replica");
    }

    // The order of these members matters: game is built from the path of data, and screen from
    // game and globals, and they are destroyed in reverse.
    testing::TempDir data;
    testing::TestEngine game{data.path()};
    Globals globals;
    GameScreen screen{game.engine(), globals, [] {}};
};

TEST_F(ScoreLabels, EachLivingFigureAndEachOfferedMaterialShowsItsPoints) {
    // With 2 planks and one stone left, the wood label reads 6 and the stone label 15; an offered
    // material with nothing left still gets a label, reading 0.
    DisplayScore(screen);
    // Figures first (King, Queen, Guard), then the materials in the toolbar's order: wood, brick, stone, arch,
    // column.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"50", "50", "10", "6", "0", "15", "0", "0"}));
    const auto& labels = s().outcome.scoreLabels;
    const Character& king = Figure("King");
    EXPECT_DOUBLE_EQ(labels[0]->x, king.figure->x);
    EXPECT_DOUBLE_EQ(labels[0]->y, king.figure->y - 40);
    // No frame has run since DisplayScore, so the labels still have their starting size.
    for (const auto& label : labels) EXPECT_DOUBLE_EQ(label->style.size, 2);

    // The replica lies along the bottom of the screen as the toolbar did, touch-free, all of it on screen.
    const engine::Group& replica = Replica();
    ASSERT_EQ(replica.numChildren(), 1 + 5 + 4);  // the bar, five materials, erase, grid, zoom in and out
    for (int i = 1; i <= replica.numChildren(); ++i) {
        const engine::DisplayObject& part = *replica.child(i);
        EXPECT_FALSE(part.hasTouchListener()) << i;
        const engine::Bounds b = part.contentBounds();
        EXPECT_GE(b.xMin, -1) << i;
        EXPECT_LE(b.xMax, 961) << i;
        // The bar comes first and must end at the bottom edge, y 640. The buttons after it are
        // checked by their vertical centre instead.
        if (i == 1) {
            EXPECT_NEAR(b.yMax, 640, 1);
            EXPECT_NEAR(b.yMax - b.yMin, ToolbarBarHeight(false), 1);
            continue;
        }
        EXPECT_NEAR((b.yMin + b.yMax) / 2, ToolbarRowY(false), 10) << i;
    }
    // A material's label stands 45 screen units above its icon.
    const engine::Bounds woodIcon = replica.child(2)->contentBounds();
    // Labels 0 to 2 belong to the figures, so label 3 is wood, which matches child 2 of the
    // replica, the first icon after the bar. The label's position is local to its group and has to
    // be converted before it can be compared in screen units.
    const engine::Point woodLabel = s().outcome.scoreLabelGroup->localToContent({labels[3]->x, labels[3]->y});
    EXPECT_NEAR(woodLabel.y, ToolbarRowY(false) - 45, 0.5);
    EXPECT_NEAR(woodLabel.x, (woodIcon.xMin + woodIcon.xMax) / 2, 8);
}

TEST_F(ScoreLabels, TheyPopUpAndStayUntilTheLevelCompleteScreenTakesOver) {
    DisplayScore(screen);
    // The bounds below are sizes divided by the overview zoom: after 15 frames a figure's label
    // lies between 27 and 30, a material's between 37 and 40.
    const double scale = 1 / OVERVIEW_ZOOM;
    game.frames(15);
    const auto& labels = s().outcome.scoreLabels;
    EXPECT_LE(labels[0]->style.size, 30 * scale);
    EXPECT_GT(labels[0]->style.size, 27 * scale);
    EXPECT_LE(labels[3]->style.size, 40 * scale);
    EXPECT_GT(labels[3]->style.size, 37 * scale);
    const double held = labels[3]->style.size;
    // As long as the level-complete screen takes to come.
    game.waitMs(LEVEL_COMPLETE_DELAY_MS);
    EXPECT_FALSE(DumpOutcome(s())["scoreAnimRunning"].get<bool>());
    EXPECT_DOUBLE_EQ(labels[3]->style.size, held);
    for (const auto& label : labels) EXPECT_TRUE(label->isVisible);

    LoadLevelCompleteScreen(screen, true);
    EXPECT_TRUE(DumpOutcome(s())["scoreLabels"].empty()) << "no label is left under the panel";
    EXPECT_EQ(s().outcome.scoreLabelGroup, nullptr);
}

TEST_F(ScoreLabels, WithOneMaterialKindTheyGrowAndStay) {
    GameLevelData& d = *s().scene.levelData;
    // This leaves wood as the only material offered. One stone is still in stock, but without its
    // button it gets no label.
    d.bShowMudBtn = d.bShowStoneBtn = d.bShowArchBtn = d.bShowColumnBtn = false;
    DisplayScore(screen);
    ASSERT_EQ(Texts(), (std::vector<std::string>{"50", "50", "10", "6"}));
    game.frames(300);
    EXPECT_FALSE(DumpOutcome(s())["scoreAnimRunning"].get<bool>());
    for (const auto& label : s().outcome.scoreLabels) EXPECT_TRUE(label->isVisible);
    EXPECT_GT(s().outcome.scoreLabels.back()->style.size, 37 / OVERVIEW_ZOOM);
}

}  // namespace
}  // namespace zorvath
