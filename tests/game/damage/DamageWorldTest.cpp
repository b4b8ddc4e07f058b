#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <numbers>
#include <optional>
#include <string_view>

#include "game/pieces/PieceKinds.h"
#include "engine/physics/CollisionForce.h"
#include "game/damage/Collisions.h"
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
    void SetUp() override {
        globals.infiniteMaterial = true;
        OpenLevel(2);
    }

    DamageScene Damage() { return {screen.context(), s().sim, s().world, s().marks}; }

    PiecePtr Place(Tool tool, Point at, double length = SMALL_PLANK_LENGTH) {
        s().toolbar.pieceLength = length;
        PiecePtr piece = Tap(tool, at);
        EXPECT_NE(piece, nullptr) << "tool " << int(tool) << " at " << at.x << ", " << at.y;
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

    // A level-1 rock (3.954 kg) at the point, thrown right at `speed` metres a second, `downward` degrees below
    // the horizontal.
    ProjectilePtr Throw(Point from, double speed, double downward = 0) {
        ProjectilePtr rock = MakeProjectile(*FindProjectileKind("rock"));
        rock->x = from.x;
        rock->y = from.y;
        s().world.characterLayer->insert(rock);
        ReleaseProjectile(screen, rock, 0, 0);
        const double mass = rock->body->mass(), angle = downward * std::numbers::pi / 180;
        rock->body->applyLinearImpulse(mass * speed * std::cos(angle), mass * speed * std::sin(angle));
        return rock;
    }

    bool Gone(const PiecePtr& piece) { return piece->rem || piece->isRemoved(); }

    // One post-collision a piece heard, with its level before the rule judged it.
    struct Heard {
        std::string other;
        double impulse, closingSpeed, force;
        int levelBefore;
        std::uint64_t frame;
    };
    // From now on every post-collision of the piece is written down, then judged as the game judges it.
    void Listen(const PiecePtr& piece) {
        std::weak_ptr<Piece> weak = piece;
        piece->body->setPostCollisionListener([this, weak](const engine::PostCollisionEvent& e) {
            const auto p = weak.lock();
            if (!p) return;
            heard[p.get()].push_back(
                {e.other.myName(), e.impulse, e.closingSpeed, e.force, p->index, game.engine().frameNumber()});
            if (IsBlockType(p->lineType)) {
                OnBlockPostCollision(Damage(), *p, e);
            } else {
                OnWoodCollision(Damage(), *p, e);
            }
        });
    }
    // The hardest of what the piece heard from bodies of that name (or from any), if anything.
    std::optional<Heard> Hardest(const PiecePtr& piece, std::string_view other = {}) {
        std::optional<Heard> hardest;
        for (const Heard& h : heard[piece.get()]) {
            if ((other.empty() || h.other == other) && (!hardest || h.force > hardest->force)) hardest = h;
        }
        return hardest;
    }
    // For the calibration's record: `--gtest_filter='*DamageWorld*:*RockHit*'` prints these lines.
    static void Print(const std::string& what, const Heard& h) {
        std::printf("[ figures  ] %s: impulse %.1f N s, closing %.1f m/s, force %.0f (from %s)\n", what.c_str(),
                    h.impulse, h.closingSpeed, h.force, h.other.c_str());
    }

    std::map<const Piece*, std::vector<Heard>> heard;
};

TEST_F(DamageWorld, ACastleAtRestTakesNoDamage) {
    std::vector<PiecePtr> pieces;
    // Five stone blocks stacked.
    for (int i = 0; i < 5; ++i) pieces.push_back(Place(STONE_MODE, {600, 770.0 - 60 * i}));
    // Two plank bridges on towers of two stones, a spire on the first and an arch on the second.
    for (double x : {690.0, 870.0, 960.0, 1140.0}) {
        pieces.push_back(Place(STONE_MODE, {x, 770}));
        pieces.push_back(Place(STONE_MODE, {x, 710}));
    }
    pieces.push_back(Place(WOOD_MODE, {780, 665}, LARGE_PLANK_LENGTH));
    pieces.push_back(Place(SPIRE_MODE, {780, 605}));
    pieces.push_back(Place(WOOD_MODE, {1050, 665}, LARGE_PLANK_LENGTH));
    pieces.push_back(Place(ARCH_MODE, {1050, 635}));
    // A mud brick, a stone block, a barrel and a spire, each on a plank on the ground.
    pieces.push_back(Place(WOOD_MODE, {1230, 785}));
    pieces.push_back(Place(MUD_MODE, {1230, 770}));
    pieces.push_back(Place(WOOD_MODE, {1350, 785}));
    pieces.push_back(Place(STONE_MODE, {1350, 755}));
    pieces.push_back(Place(WOOD_MODE, {1470, 785}));
    pieces.push_back(Place(BARREL_MODE, {1470, 755}));
    pieces.push_back(Place(WOOD_MODE, {1590, 785}));
    pieces.push_back(Place(SPIRE_MODE, {1590, 725}));
    for (const PiecePtr& p : pieces) ASSERT_FALSE(p->isOverlap.value_or(false));
    Start();
    for (const PiecePtr& p : pieces) Listen(p);
    game.waitMs(10000);
    for (const PiecePtr& p : pieces) {
        const std::string what = std::string(KindOf(p->lineType).myName) + " at " +
                                 std::to_string(int(p->x)) + ", " + std::to_string(int(p->y));
        SCOPED_TRACE(what);
        EXPECT_EQ(p->index, 1);
        EXPECT_FALSE(Gone(p));
        if (const auto h = Hardest(p)) Print("at rest, " + what + ", the hardest", *h);
    }
    EXPECT_TRUE(s().sim.brokenPieces.empty());
    for (const Character& c : s().world.characters) {
        EXPECT_EQ(c.figure->index, 1) << c.myName;
        EXPECT_FALSE(c.isDead) << c.myName;
    }
}

// A rock thrown straight at the centre of a piece standing alone on the ground, level or coming down as a
// level's shots do: a rock launched at 13 to 16 m/s lands at 17 to 20, 50 to 60 degrees below the horizontal.
struct HitCase {
    const char* name;
    Tool tool;
    Point at;
    double speed, downward;
    bool breaks;  // otherwise it cracks: level 2 or 3
    bool struckAgain = false;  // the rock turns on the piece and strikes it again with a corner
};

class RockHit : public DamageWorld, public ::testing::WithParamInterface<HitCase> {};

TEST_P(RockHit, BreaksOrCracksWhatItStrikes) {
    const HitCase& c = GetParam();
    const PiecePtr piece = Place(c.tool, c.at);
    Start();
    Listen(piece);
    // Far enough back to clear the piece, near enough not to graze the ground on the way.
    const double back = c.tool == WOOD_MODE ? 85 : 75, angle = c.downward * std::numbers::pi / 180;
    Throw({c.at.x - back * std::cos(angle), c.at.y - back * std::sin(angle)}, c.speed, c.downward);
    game.waitMs(1500);
    const auto hit = Hardest(piece, "weapon");
    ASSERT_TRUE(hit.has_value()) << "the rock missed";
    Print(std::string("rock at ") + std::to_string(int(c.speed)) + " m/s, " + std::to_string(int(c.downward)) +
              " deg down, on a lone " + FindPieceKind(c.tool)->myName.data(),
          *hit);
    if (c.struckAgain) {
        // Its second blow, as hard as a crack's, counts as a load: the rock's blow has been counted.
        std::vector<Heard> blows;
        for (const Heard& h : heard[piece.get()]) {
            if (h.other == "weapon" && h.closingSpeed >= engine::BLOW_SPEED) blows.push_back(h);
        }
        ASSERT_GE(blows.size(), 2u);
        EXPECT_GT(blows[1].impulse * engine::blowWeight(blows[1].closingSpeed), STONE_FORCE_1);
        EXPECT_EQ(blows[1].force, blows[1].impulse);
    }
    if (c.breaks) {
        EXPECT_TRUE(Gone(piece));
        EXPECT_GE(s().sim.brokenPieces.size(), 3u);
    } else {
        EXPECT_FALSE(Gone(piece));
        EXPECT_GE(piece->index, 2);
        EXPECT_LE(piece->index, 3);
        EXPECT_TRUE(piece->child(piece->index)->isVisible);
    }
}

INSTANTIATE_TEST_SUITE_P(Pieces, RockHit,
                         ::testing::Values(HitCase{"MudBrick", MUD_MODE, {900, 785}, 13, 0, true},
                                           HitCase{"MudBrickUnderALevelShot", MUD_MODE, {900, 785}, 18, 55, true},
                                           HitCase{"Barrel", BARREL_MODE, {900, 770}, 13, 0, true},
                                           HitCase{"Plank", WOOD_MODE, {900, 785}, 13, 0, true},
                                           HitCase{"Stone", STONE_MODE, {900, 770}, 13, 0, false},
                                           HitCase{"StoneAtTen", STONE_MODE, {900, 770}, 10, 0, false},
                                           HitCase{"StoneUnderALevelShot", STONE_MODE, {900, 770}, 18, 55, false},
                                           HitCase{"StoneFromAbove", STONE_MODE, {900, 770}, 20, 80, false},
                                           HitCase{"StoneStruckTwiceByOneRock", STONE_MODE, {900, 770}, 13, 30,
                                                   false, true}),
                         [](const auto& info) { return std::string(info.param.name); });


TEST_F(DamageWorld, AMaceRestingAgainstABlockRaisesItUntilWeldedThenNoMore) {
    const PiecePtr stone = Place(STONE_MODE, {900, 770});
    Start();
    Listen(stone);
    ProjectilePtr mace = MakeProjectile(*FindProjectileKind("sticky"));
    mace->x = 700;
    mace->y = 600;
    s().world.characterLayer->insert(mace);
    ReleaseProjectile(screen, mace, 0, 0);
    // Its shot is over: only the damage rules hear it.
    mace->isHit = true;
    game.frames(1);
    double right = -1e9, bottom = -1e9;
    for (const auto& fixture : mace->body->fixtures()) {
        for (std::size_t i = 0; i + 1 < fixture.shape.size(); i += 2) {
            right = std::max(right, fixture.shape[i]);
            bottom = std::max(bottom, fixture.shape[i + 1]);
        }
    }
    // On the ground, against the stone's left face, still.
    mace->body->setTransform(870 - right - 0.1, 800 - bottom - 0.1, 0);
    mace->body->setLinearVelocity(0, 0);
    const auto welds = [&] {
        int n = 0;
        for (const auto& joint : s().sim.world->joints()) {
            const auto a = joint->bodyA(), b = joint->bodyB();
            n += (a == stone->body && b == mace->body) || (a == mace->body && b == stone->body);
        }
        return n;
    };
    for (int frame = 0; frame < 120 && welds() == 0; ++frame) game.frames(1);
    ASSERT_EQ(welds(), 1);
    const auto& touches = heard[stone.get()];
    int fromMace = 0;
    for (const Heard& h : touches) {
        fromMace += h.other == "weapon";
        EXPECT_LE(h.force, 30) << "a resting touch, below the stone's reaction";
    }
    ASSERT_GE(fromMace, 1);
    // Each post-collision until the weld raised the level by one; the picture waits for a qualifying hit.
    EXPECT_EQ(stone->index, 1 + fromMace);
    EXPECT_TRUE(stone->child(1)->isVisible);
    const int level = stone->index;
    game.waitMs(3000);
    EXPECT_EQ(stone->index, level);
    EXPECT_EQ(welds(), 1);
}

// Two contacts of one blow are judged within one step; the second must find the piece already going.
TEST_F(DamageWorld, APiecePastItsLimitTwiceInOneStepBreaksOnce) {
    const PiecePtr brick = Place(MUD_MODE, {900, 785});
    Start();
    std::weak_ptr<Piece> weak = brick;
    int judgedTwice = 0;
    brick->body->setPostCollisionListener([this, weak, &judgedTwice](const engine::PostCollisionEvent& e) {
        const auto p = weak.lock();
        if (!p) return;
        OnBlockPostCollision(Damage(), *p, e);
        OnBlockPostCollision(Damage(), *p, e);
        ++judgedTwice;
    });
    const std::string breakSound(FindPieceKind(MUD_MODE)->breakSound);
    const auto breakSounds = [&] {
        return std::count_if(game.audio().calls().begin(), game.audio().calls().end(),
                             [&](const engine::AudioCall& c) { return c.what == "playSound" && c.file == breakSound; });
    };
    const auto soundsBefore = breakSounds();
    Throw({825, 785}, 13);
    game.waitMs(1500);
    ASSERT_GE(judgedTwice, 1) << "the rock missed";
    EXPECT_TRUE(Gone(brick));
    EXPECT_EQ(breakSounds() - soundsBefore, 1);
    EXPECT_EQ(s().sim.brokenPieces.size(), FindPieceKind(MUD_MODE)->fragments.size());
}

TEST_F(DamageWorld, AFigureInTheOpenHitByARockDies) {
    Start();
    game.frames(2);
    const Character& king = s().world.characters[0];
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
    const Character& king = s().world.characters[0];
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
    Character& king = s().world.characters[0];
    king.figure->body->setTransform(700, 1000, 0);
    stone->body->setTransform(1300, 1000, 0);
    game.waitMs(2000);
    EXPECT_TRUE(king.isDead);
    EXPECT_TRUE(king.figure->isRemoved());
    EXPECT_FALSE(s().world.characters[1].isDead);
    EXPECT_FALSE(Gone(stone));
    EXPECT_EQ(stone->index, 1);
}

}  // namespace
}  // namespace zorvath::testing
