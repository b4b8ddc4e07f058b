#include "game/sim/SimMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "common/Tools.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/PicturesIn.h"
#include "game/scene/AttackMarks.h"
#include "game/editor/Erase.h"
#include "game/editor/SelectionHandle.h"
#include "game/view/Camera.h"
#include "game/view/ScreenToWorld.h"
#include "tests/game/BudgetInvariant.h"
#include "tests/game/EditorFixture.h"
#include "tests/game/RandomPlayer.h"

namespace zorvath::testing {
namespace {

// The castle of every piece type on test level 1: a column on a stone block, a plank on a mud brick left of
// the figures; a barrel and an arch right of them. A second mud brick is erased, so that it stays hidden.
class SimModeTest : public Editor {
protected:
    void SetUp() override {
        // The test level offers no barrels.
        globals.infiniteMaterial = true;
        Editor::SetUp();
        s().toolbar.pieceLength = SMALL_PLANK_LENGTH;
        ASSERT_NE(Tap(STONE_MODE, {960, 660}), nullptr);
        ASSERT_NE(Tap(COLUMN_MODE, {960, 615}), nullptr);
        ASSERT_NE(Tap(MUD_MODE, {1050, 675}), nullptr);
        ASSERT_NE(Tap(WOOD_MODE, {1050, 645}), nullptr);
        ASSERT_NE(Tap(BARREL_MODE, {1395, 660}), nullptr);
        ASSERT_NE(Tap(ARCH_MODE, {1530, 660}), nullptr);
        erased = Tap(MUD_MODE, {1050, 450});
        ASSERT_NE(erased, nullptr);
        s().editing.currentTool = DELETE_MODE;
        ErasePiece(screen, Touch(engine::TouchPhase::Began, {1050, 450}));
        ASSERT_FALSE(erased->isVisible);
        s().editing.currentTool = NO_TOOL;
        RemoveRotationHandle(s());
    }

    // The start button stands second in the top-left corner, the stop button first once it has slid in.
    void PressStart() { PressAt(s().toolbar.buttons.startButton.button); }
    void PressStop() { PressAt(s().toolbar.buttons.stopButton.button); }
    void PressAt(const engine::DisplayPtr& button) { game.run(TapOn(button)); }
    static std::string TapOn(const engine::DisplayPtr& button) { return RandomPlayer::TapOn(*button); }

    engine::PhysicsWorld& World() { return *s().sim.world; }
    std::map<std::string, int> BodiesByName() {
        std::map<std::string, int> names;
        for (const auto& body : World().bodies()) names[body->myName()] += body->exists();
        return names;
    }
    // The build state that a stop must give back.
    nlohmann::json BuildState() {
        const nlohmann::json dump = game.engine().dump()["game"];
        return {{"lines", dump["lines"]}, {"brickblocks", dump["brickblocks"]}, {"UndoStack", dump["UndoStack"]},
                {"levelData", dump["levelData"]}, {"characters", dump["characters"]}};
    }

    PiecePtr erased;
};

TEST_F(SimModeTest, StartMakesTheCastleBodiesAndTheCameraGoesToTheCamp) {
    PressStart();
    EXPECT_FALSE(s().sim.simStopped);
    EXPECT_EQ(s().editing.currentTool, SIM_MODE);
    EXPECT_FALSE(s().toolbar.buttons.startButton.isActive);
    EXPECT_FALSE(s().toolbar.buttons.returnButton.isActive);
    EXPECT_FALSE(s().world.gridLayer->isVisible);
    ASSERT_TRUE(s().sim.world);
    EXPECT_TRUE(World().isRunning());

    // Six visible pieces with three fragments each; the erased brick takes no part.
    const auto names = BodiesByName();
    EXPECT_EQ(names.at("stone"), 1);
    EXPECT_EQ(names.at("column"), 1);
    EXPECT_EQ(names.at("brick"), 1);
    EXPECT_EQ(names.at("wood"), 1);
    EXPECT_EQ(names.at("barrel"), 1);
    EXPECT_EQ(names.at("arch"), 1);
    EXPECT_EQ(names.at("----"), 18);
    EXPECT_EQ(names.at("sensor"), 3);
    EXPECT_EQ(names.at("ground"), int(s().world.groundSegments.size()));
    for (const char* figure : {"King", "Queen", "Noble", "Guard"}) EXPECT_EQ(names.at(figure), 1) << figure;
    EXPECT_EQ(erased->body, nullptr);
    EXPECT_EQ(erased->brokengrp, nullptr);
    // Welds: three to the piece and two between the fragments, for each piece.
    EXPECT_EQ(World().joints().size(), 6u * 5u);

    // The filters each kind of body meets the others by.
    for (const auto& body : World().bodies()) {
        for (const engine::FixtureDef& f : body->fixtures()) {
            const std::string& name = body->myName();
            SCOPED_TRACE(name);
            if (name == "wood" || name == "column") {
                EXPECT_EQ(f.filter, (engine::CollisionFilter{1, 31, 0}));
            } else if (name == "ground" || name == "sensor") {
                EXPECT_EQ(f.filter, (engine::CollisionFilter{16, 15, 0}));
                EXPECT_EQ(f.isSensor, name == "sensor");
            } else if (name == "King" || name == "Queen" || name == "Noble" || name == "Guard") {
                EXPECT_EQ(f.filter.categoryBits, 8);
                EXPECT_EQ(f.filter.maskBits, 31);
            } else if (name != "----") {
                EXPECT_EQ(f.filter.categoryBits, 4);
                EXPECT_EQ(f.filter.maskBits, 31);
            }
        }
    }
    // Masses in kilograms, at 30 world units to the metre: a 105 x 15 plank of density 1, a column of 3.
    const PiecePtr plank = s().world.lines[1];
    const PiecePtr column = s().world.lines[0];
    EXPECT_NEAR(plank->body->mass(), 1 * (105.0 / 30) * (15.0 / 30), 1e-4);
    EXPECT_NEAR(column->body->mass(), 3 * (105.0 / 30) * (15.0 / 30), 1e-4);

    // The camera waits a second, then moves to the camp in half a second; then the stop button comes in.
    game.waitMs(900);
    EXPECT_FALSE(s().toolbar.buttons.stopButton.isActive);
    game.waitMs(700);
    EXPECT_TRUE(s().toolbar.buttons.stopButton.isActive);
    EXPECT_DOUBLE_EQ(s().world.drawingScreen->x, 0);
    EXPECT_DOUBLE_EQ(s().world.drawingScreen->y, 0);
    EXPECT_DOUBLE_EQ(s().world.drawingScreen->xScale, SIM_ZOOM);
    EXPECT_DOUBLE_EQ(s().world.backgroundGroup->x, SIM_BACKGROUND_X);
    EXPECT_DOUBLE_EQ(s().camera.zoomFactor, SIM_ZOOM);
}

// Waits, a few seconds at most, until the pictures decoded ahead and not yet drawn are `count`.
bool AwaitDecodedAhead(engine::Engine& engine, std::size_t count) {
    for (int i = 0; i < 500 && engine.pictures().ready() < count; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return engine.pictures().ready() == count;
}

// What the castle keeps hidden until the hits show it (a piece's damage, its fragments) and the figures'
// markers of a fall are decoded from the start on, so that the frames of the hits do not wait on the files.
TEST_F(SimModeTest, StartDecodesTheCastlesHiddenPicturesAhead) {
    engine::Engine& engine = game.engine();
    ASSERT_TRUE(AwaitDecodedAhead(engine, 2)) << "the level's backdrop and terrain, undrawn";
    PressStart();
    std::set<std::string> expected;
    for (const engine::GroupPtr& layer : {s().world.plankLayer, s().world.blockLayer}) {
        for (const std::string& file : engine::picturesIn(*layer)) expected.insert(file);
    }
    for (const char* hidden : {"Stone_1shot.png", "Stone_3shot.png", "Gfx_Barrel_Broken2.png", "Log_crack.png",
                               "Gfx_Log_broken1.png", "Gfx_StoneArch_Broken3.png"}) {
        EXPECT_TRUE(expected.count(hidden)) << hidden;
    }
    for (const Character& figure : s().world.characters) expected.insert(FallMarkerPicture(figure.myName));
    EXPECT_TRUE(AwaitDecodedAhead(engine, 2 + expected.size()));
}

TEST_F(SimModeTest, TheCastleSettlesWhereItWasBuilt) {
    std::vector<std::pair<PiecePtr, Point>> built;
    for (const auto* list : {&s().world.lines, &s().world.brickblocks}) {
        for (const PiecePtr& p : *list) {
            if (p->isVisible) built.push_back({p, {p->x, p->y}});
        }
    }
    PressStart();
    // Two seconds: the camera has reached the camp and the first shot has not yet flown.
    game.waitMs(2000);
    ASSERT_FALSE(s().siege.currentWeapon && s().siege.currentWeapon->body);
    for (const auto& [piece, at] : built) {
        SCOPED_TRACE(piece->body->myName());
        EXPECT_NEAR(piece->x, at.x, 2);
        EXPECT_NEAR(piece->y, at.y, 3);  // the shapes stand a unit or two proud of the pictures
        EXPECT_NEAR(piece->rotation, 0, 1);
        const Point v = piece->body->linearVelocity();
        EXPECT_LT(std::hypot(v.x, v.y), 1);
    }
    for (const Character& c : s().world.characters) EXPECT_NEAR(c.figure->rotation, 0, 1) << c.myName;
}

TEST_F(SimModeTest, StopRebuildsTheCastleAndItsHistoryExactly) {
    const nlohmann::json before = BuildState();
    const double worldX = s().world.drawingScreen->x, worldY = s().world.drawingScreen->y;
    PressStart();
    // The camera is at the camp; the first projectile is being loaded.
    game.waitMs(1700);
    PressStop();
    EXPECT_TRUE(s().sim.simStopped);
    EXPECT_TRUE(s().toolbar.buttons.startButton.isActive);
    EXPECT_TRUE(s().toolbar.buttons.returnButton.isActive);
    EXPECT_FALSE(s().toolbar.buttons.stopButton.isActive);
    EXPECT_EQ(s().editing.currentTool, NO_TOOL);
    EXPECT_TRUE(s().world.gridLayer->isVisible);
    // Only the ground's bodies outlive a run.
    EXPECT_EQ(BodiesByName(), (std::map<std::string, int>{{"ground", int(s().world.groundSegments.size())}}));
    game.waitMs(1300);
    EXPECT_EQ(BuildState(), before);
    EXPECT_FALSE(s().world.brickblocks.back()->isVisible) << "the erased brick comes back hidden";
    EXPECT_FALSE(World().isRunning());
    // From the camp's zoom the camera target is the kingdom's, scaled by 0.8 / 0.667.
    EXPECT_DOUBLE_EQ(s().camera.zoomFactor, BUILD_ZOOM);
    EXPECT_DOUBLE_EQ(s().world.drawingScreen->xScale, BUILD_ZOOM);
    EXPECT_NEAR(s().world.drawingScreen->x, worldX, 30);
    EXPECT_NEAR(s().world.drawingScreen->y, worldY, 30);
}

// The build controls take a while to slide away after the start, and stay in reach meanwhile: pressed then,
// none of them may edit the castle that has become bodies, or spend or give back its material.
TEST_F(SimModeTest, TheBuildControlsDoNothingOnceStarted) {
    const nlohmann::json before = BuildState();
    const std::vector<std::pair<std::string, std::function<std::string()>>> presses = {
        {"undo", [this] { return TapOn(s().toolbar.buttons.undoButton); }},
        {"reset, answered yes", [this] { return TapOn(s().toolbar.buttons.resetButton) + "\nalert 1\nwait 100"; }},
        {"the stone tool, then the world",
         [this] { return TapOn(s().toolbar.buttons.materialButton(PieceType::Stone)) + "\ntap 480 300"; }},
        {"the eraser, then a piece",
         [this] { return TapOn(s().toolbar.buttons.eraseButton) + "\n" + TapOn(s().world.brickblocks.front()); }},
    };
    for (const auto& [what, press] : presses) {
        SCOPED_TRACE(what);
        PressStart();
        game.waitMs(100);
        game.run(press());
        EXPECT_EQ(s().editing.currentTool, SIM_MODE);
        game.waitMs(1700);
        PressStop();
        game.waitMs(1300);
        EXPECT_EQ(BuildState(), before);
        EXPECT_TRUE(BudgetHolds(s()));
    }
}

TEST_F(SimModeTest, ASecondRunAddsNoSecondGroundAndStartCancelsTheWayBack) {
    PressStart();
    game.waitMs(2000);
    PressStop();
    game.waitMs(300);
    ASSERT_TRUE(s().sim.stopCameraTransition.has_value());
    PressStart();
    EXPECT_FALSE(s().sim.stopCameraTransition.has_value());
    // Within the stop's 500 ms pause: the new run's world must keep going.
    game.waitMs(1000);
    EXPECT_TRUE(World().isRunning());
    EXPECT_EQ(BodiesByName().at("ground"), int(s().world.groundSegments.size()));
    EXPECT_FALSE(s().sim.simStopped);
}

// A whole game with the castle, outside any test, so that one test can run two.
class CastleRun : public SimModeTest {
public:
    void TestBody() override {}
    std::vector<double> Run(long frames) {
        SetUp();
        PressStart();
        game.frames(frames);
        std::vector<double> state;
        for (const auto& body : World().bodies()) {
            const Point at = body->position();
            const Point v = body->linearVelocity();
            state.insert(state.end(), {at.x, at.y, body->rotation(), v.x, v.y});
        }
        return state;
    }
};

TEST(SimDeterminism, TheSameCastleFallsTheSameWayBitForBit) {
    const std::vector<double> first = CastleRun().Run(600);
    const std::vector<double> second = CastleRun().Run(600);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

class SimCampOffsetTest : public GameOnLevel {
protected:
    SimCampOffsetTest() : GameOnLevel(std::string(ZORVATH_TEST_SOURCE_DIR) + "/tests/game/sim/levels") {}
};

TEST_F(SimCampOffsetTest, ACampBelowY710MovesTheCameraDownByTheDifference) {
    OpenLevel(1);
    EXPECT_DOUBLE_EQ(CampCameraOffset(screen), 90);
    ui::ButtonEvent release;
    release.phase = ui::ButtonPhase::Release;
    SimMode(screen, release);
    game.waitMs(1600);
    EXPECT_DOUBLE_EQ(screen.state().world.drawingScreen->y, -90);
    EXPECT_DOUBLE_EQ(screen.state().world.backgroundGroup->y, -90);
}

}  // namespace
}  // namespace zorvath::testing
