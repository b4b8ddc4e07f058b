#include <gtest/gtest.h>

#include <cmath>

#include "common/PieceKinds.h"
#include "game/editor/SelectionHandle.h"
#include "game/pieces/BrokenState.h"
#include "game/siege/Projectile.h"
#include "game/siege/Shot.h"
#include "game/sim/AddToPhysics.h"
#include "game/sim/SimMode.h"
#include "tests/game/EditorFixture.h"

namespace zorvath::testing {
namespace {

std::string SimLevels() { return std::string(ZORVATH_TEST_SOURCE_DIR) + "/tests/game/sim/levels"; }

// A flat test level (ground at y 800, king and queen at x 450 and 520). The bodies are made as a start makes
// them, but the siege engine stays quiet: nothing flies but what a test throws.
class DamageWorld : public Editor {
protected:
    DamageWorld() : Editor(SimLevels()) {}
    void SetUp() override { OpenLevel(2); }

    PiecePtr Place(int tool, Point at, double length = SMALL_PLANK_LENGTH) {
        s().pieceLength = length;
        PiecePtr piece = Tap(tool, at);
        EXPECT_NE(piece, nullptr) << "tool " << tool << " at " << at.x << ", " << at.y;
        RemoveRotationHandle(s());
        return piece;
    }

    void Start() {
        s().sim.simStopped = false;
        s().sim.world = std::make_unique<engine::PhysicsWorld>(game.engine());
        s().sim.world->start();
        AddToPhysics(screen);
        // The castle settles while the camera moves to the camp; then blows count.
        game.waitMs(START_CAMERA_WAIT_MS + START_CAMERA_MOVE_MS);
        s().sim.damageCounts = true;
    }

    // A level-1 rock (3.954 kg) at the point, thrown right at `speed` metres a second.
    ProjectilePtr Throw(Point from, double speed) {
        ProjectilePtr rock = MakeProjectile(*FindProjectileKind("rock"));
        rock->x = from.x;
        rock->y = from.y;
        s().characterLayer->insert(rock);
        ReleaseProjectile(screen, rock, 0, 0);
        const double mass = rock->body->mass();
        rock->body->applyLinearImpulse(mass * speed, 0);
        return rock;
    }

    bool Gone(const PiecePtr& piece) { return piece->rem || piece->isRemoved(); }
};

TEST_F(DamageWorld, ACastleAtRestTakesNoDamage) {
    // Five stone blocks stacked.
    std::vector<PiecePtr> pieces;
    for (int i = 0; i < 5; ++i) pieces.push_back(Place(STONE_MODE, {630, 770.0 - 60 * i}));
    // Two towers of two stones.
    for (double x : {780.0, 960.0}) {
        pieces.push_back(Place(STONE_MODE, {x, 770}));
        pieces.push_back(Place(STONE_MODE, {x, 710}));
    }
    // A spire on the first tower; a brick, a stone and a barrel on short planks; an arch on the ground.
    pieces.push_back(Place(WOOD_MODE, {1080, 785}));
    pieces.push_back(Place(MUD_MODE, {1080, 770}));
    pieces.push_back(Place(WOOD_MODE, {1200, 785}));
    pieces.push_back(Place(STONE_MODE, {1200, 755}));
    pieces.push_back(Place(WOOD_MODE, {1320, 785}));
    pieces.push_back(Place(BARREL_MODE, {1320, 755}));
    pieces.push_back(Place(ARCH_MODE, {1500, 770}));
    pieces.push_back(Place(SPIRE_MODE, {780, 620}));
    for (const PiecePtr& p : pieces) ASSERT_FALSE(p->isOverlap.value_or(false));
    Start();
    game.waitMs(10000);
    for (const PiecePtr& p : pieces) {
        SCOPED_TRACE(std::string(FindPieceKind(p->lineType)->myName) + " at " + std::to_string(p->x));
        EXPECT_EQ(p->index, 1);
        EXPECT_FALSE(Gone(p));
    }
    EXPECT_TRUE(s().sim.brokenPieces.empty());
    for (const Character& c : s().characters) {
        EXPECT_EQ(c.figure->index, 1) << c.myName;
        EXPECT_FALSE(c.isDead) << c.myName;
    }
}

// A rock at a level's launch speed, straight into a piece standing on the ground.
struct HitCase {
    const char* name;
    int tool;
    Point at;
    bool breaks;
    int minLevel;  // when it holds: the least damage level the hit leaves
};

class RockHit : public DamageWorld, public ::testing::WithParamInterface<HitCase> {};

TEST_P(RockHit, BreaksOrCracksWhatItStrikes) {
    const HitCase& c = GetParam();
    const PiecePtr piece = Place(c.tool, c.at);
    Start();
    game.frames(2);
    Throw({c.at.x - 80, c.at.y}, 13);
    game.waitMs(1000);
    if (c.breaks) {
        EXPECT_TRUE(Gone(piece));
        EXPECT_GE(s().sim.brokenPieces.size(), 3u);
    } else {
        EXPECT_FALSE(Gone(piece));
        EXPECT_GE(piece->index, c.minLevel);
        EXPECT_TRUE(piece->child(piece->index)->isVisible);
    }
}

INSTANTIATE_TEST_SUITE_P(Pieces, RockHit,
                         ::testing::Values(HitCase{"MudBrick", MUD_MODE, {900, 785}, true, 0},
                                           HitCase{"Barrel", BARREL_MODE, {900, 770}, true, 0},
                                           HitCase{"Plank", WOOD_MODE, {900, 785}, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamageWorld, AFigureInTheOpenHitByARockDies) {
    Start();
    game.frames(2);
    const Character& king = s().characters[0];
    ASSERT_EQ(king.myName, "King");
    Throw({king.figure->x - 80, king.figure->y + 15}, 13);
    game.waitMs(1000);
    EXPECT_TRUE(king.isDead);
    EXPECT_TRUE(king.figure->isRemoved());
}

TEST_F(DamageWorld, AFigureUnderAFallingStoneIsHurt) {
    const PiecePtr stone = Place(STONE_MODE, {1300, 770});
    Start();
    // The stone lifted to three blocks above the king's head, and let go.
    const Character& king = s().characters[0];
    const double dx = king.figure->x - stone->x, dy = king.figure->y - 37.5 - 30 - 180 - stone->y;
    // Its hidden fragments go with it: they are welded to it.
    std::vector<engine::BodyPtr> bodies{stone->body};
    for (const auto& fragment : stone->brokengrp->bodies) bodies.push_back(fragment);
    for (const auto& body : bodies) {
        const Point at = body->position();
        body->setTransform(at.x + dx, at.y + dy, 0);
        body->setLinearVelocity(0, 0);
    }
    game.waitMs(1500);
    EXPECT_GT(king.figure->index, 1);
}

TEST_F(DamageWorld, AFigureThatFallsOutOfTheWorldDiesAPieceThereIsUntouched) {
    const PiecePtr stone = Place(STONE_MODE, {1300, 770});
    Start();
    game.frames(2);
    // Both dropped below the world's floor, into the bottom sensor and out of it.
    Character& king = s().characters[0];
    king.figure->body->setTransform(700, 1000, 0);
    stone->body->setTransform(1300, 1000, 0);
    game.waitMs(2000);
    EXPECT_TRUE(king.isDead);
    EXPECT_TRUE(king.figure->isRemoved());
    EXPECT_FALSE(s().characters[1].isDead);
    EXPECT_FALSE(Gone(stone));
    EXPECT_EQ(stone->index, 1);
}

}  // namespace
}  // namespace zorvath::testing
