/*
 * Checks what a bomb's blast does to its surroundings, first as a bare force function and then in
 * a running scene. The scene test builds a castle, fires the bomb and breaks a plank shortly
 * before the fuse ends. A frame listener keeps the world as it was just before the blast and
 * collects the sprites that appear with it. From these the test works out by distance what should
 * have gone, cracked or stayed, then lets the world step on to check the pushes and the pause
 * before the camera returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "game/pieces/PieceKinds.h"
#include "game/damage/Collisions.h"
#include "game/pieces/BrokenState.h"
#include "game/siege/Bomb.h"
#include "game/siege/Impact.h"
#include "tests/game/siege/SiegeScene.h"

namespace zorvath::testing {
namespace {

struct ForceCase {
    double distance;
    double direction;  // radians, from the blast to the body
    double force;
};

TEST(BlastForce, FallsFromTheCentreToNothingAt200AndIs50Beyond) {
    const double pi = std::numbers::pi;
    // Up to 200 the rows lie on a straight line, 10000 - 50 * distance: 180 gives 10000 - 9000 =
    // 1000. Farther out the distance no longer matters, so 250 and 2000 both expect 50. The first
    // row puts the body on the blast itself, where the angle must come out as 0.
    for (const ForceCase& c : std::vector<ForceCase>{{0, 0, 10000},
                                                     {100, 0, 5000},
                                                     {180, pi / 2, 1000},
                                                     {200, pi, 0},
                                                     {250, -pi / 2, 50},
                                                     {250, 3 * pi / 4, 50},
                                                     {2000, pi / 4, 50}}) {
        SCOPED_TRACE("at " + std::to_string(c.distance) + ", " + std::to_string(c.direction));
        const double bx = 700, by = 600;
        // The row {180, pi / 2} puts the body at (700, 780); y grows downwards, so that is
        // straight below the blast.
        const BlastPush push =
            GetAngle_Force(bx, by, bx + c.distance * std::cos(c.direction), by + c.distance * std::sin(c.direction));
        EXPECT_NEAR(push.force, c.force, 1e-6);
        EXPECT_NEAR(push.angle, c.direction, 1e-9);
    }
}

// A bomb on the flat test level lands at about x 420, rolls to rest near x 470 and goes off two seconds after
// it landed. Just before, a plank far to the right breaks, so that its fragments lie about.
struct Castle {
    const char* name;
    double kingX;
    std::vector<std::pair<Tool, Point>> pieces;  // tool and grid point; the plank comes last
    // A fate marked true must befall at least one block or figure, and one marked false must
    // befall none.
    bool blockBlownAway, blockCracked, blockSpared, figureKilled;
};

// What the blast frame shows, read before the world steps on.
struct BeforeBlast {
    std::vector<int> index;
    std::vector<bool> rem;
    std::vector<bool> dead;
    std::vector<bool> fragmentRem;
    std::set<const engine::DisplayObject*> sprites;
};

class Blast : public Siege, public ::testing::WithParamInterface<Castle> {
protected:
    // Entry i of each list belongs to object i of brickblocks, characters or brokenPieces, which
    // is how the checks pair them later. The flags and indexes are copies, so the blast cannot
    // change them.
    BeforeBlast Read() {
        BeforeBlast b;
        for (const PiecePtr& p : s().world.brickblocks) {
            b.index.push_back(p->index);
            b.rem.push_back(p->rem);
        }
        for (const Character& c : s().world.characters) b.dead.push_back(c.isDead);
        for (const auto& f : s().sim.brokenPieces) b.fragmentRem.push_back(f->rem);
        for (int i = 1; i <= s().world.characterLayer->numChildren(); ++i) {
            const engine::DisplayObject* child = s().world.characterLayer->child(i).get();
            if (dynamic_cast<const engine::Sprite*>(child)) b.sprites.insert(child);
        }
        return b;
    }
};

TEST_P(Blast, BlowsAwayCracksAndKillsByDistanceAndClearsTheFragments) {
    const Castle& c = GetParam();
    Open({R"(<circle name="bomb" ximp="60" yimp="-33"/>)", 800, c.kingX, 1560});
    s().toolbar.pieceLength = SMALL_PLANK_LENGTH;
    for (const auto& [tool, at] : c.pieces) {
        const PiecePtr piece = Tap(tool, at);
        ASSERT_TRUE(piece && !piece->isOverlap.value_or(false)) << "tool " << int(tool) << " at " << at.x;
    }
    ASSERT_TRUE(StartAndRelease());
    const ProjectilePtr bomb = Flying();
    ASSERT_TRUE(RunUntil([&bomb] { return bomb->isHit; }, 5000));
    const double hitMs = NowMs();
    game.waitMs(BOMB_FUSE_MS - 200);
    ASSERT_FALSE(bomb->isRemoved());
    // Takes the last line to be the plank, which is why a Castle must list its plank last.
    BreakPiece(DamageScene{screen.context(), s().sim, s().world, s().marks}, *s().world.lines.back());

    // Frame listeners run after the timers, so this one sees the blast's own work and nothing of the step.
    BeforeBlast before = Read();
    bool blasted = false;
    std::vector<engine::DisplayObject*> newSprites;
    double blastMs = 0;
    std::vector<Point> blocksAt;
    const auto id = game.engine().frameListeners().add([&](double) {
        if (blasted) return;
        if (!bomb->isRemoved()) {
            // Refreshed while the bomb is still there, so it ends up holding the last frame before
            // the blast.
            before = Read();
            return;
        }
        blasted = true;
        blastMs = NowMs();
        for (int i = 1; i <= s().world.characterLayer->numChildren(); ++i) {
            engine::DisplayObject* child = s().world.characterLayer->child(i).get();
            if (dynamic_cast<engine::Sprite*>(child) && !before.sprites.count(child)) newSprites.push_back(child);
        }
        // Taken in the blast frame because the next step pushes the blocks, while the poofs must
        // match these places to within 1e-6.
        for (const PiecePtr& p : s().world.brickblocks) blocksAt.push_back({p->x, p->y});
    });
    ASSERT_TRUE(RunUntil([&blasted] { return blasted; }, 1000));
    // The listener refers to locals of this test, so it must not outlive them.
    game.engine().frameListeners().remove(id);
    EXPECT_NEAR(blastMs - hitMs, BOMB_FUSE_MS, engine::Engine::kFrameMs + 1e-6);
    const double bx = bomb->x, by = bomb->y;
    auto distance = [&](double x, double y) { return std::hypot(x - bx, y - by); };

    // What appeared, in order: the blast at the bomb, then a poof at each block, fragment and figure that went,
    // in that order.
    std::vector<Point> expected{{bx, by}};
    bool blownAway = false, cracked = false, spared = false, killed = false;
    for (std::size_t i = 0; i < s().world.brickblocks.size(); ++i) {
        const Piece& block = *s().world.brickblocks[i];
        if (before.rem[i]) continue;
        const double d = distance(blocksAt[i].x, blocksAt[i].y);
        SCOPED_TRACE("block " + std::to_string(i) + " at " + std::to_string(d));
        const int limit = KindOf(block.lineType).damage.limit;
        // Below 100 a block goes whatever its state. From 100 up to 180 it moves on by one
        // picture, unless that would pass its kind's limit: with a limit of 3, a block at index 1
        // goes to 2, but one at index 3 would need 4 and is blown away. At exactly 180 it is
        // spared.
        if (d < 100 || (d < 180 && before.index[i] + 1 > limit)) {
            EXPECT_TRUE(block.rem && block.isRemoved());
            EXPECT_TRUE(!block.brokengrp || block.brokengrp->isRemoved()) << "its broken state stays";
            expected.push_back(blocksAt[i]);
            blownAway = true;
        } else if (d < 180) {
            EXPECT_EQ(block.index, before.index[i] + 1);
            EXPECT_FALSE(block.rem);
            for (int picture = 1; picture <= block.numChildren(); ++picture) {
                EXPECT_EQ(block.child(picture)->isVisible, picture == block.index) << "picture " << picture;
            }
            cracked = true;
        } else {
            EXPECT_EQ(block.index, before.index[i]);
            EXPECT_FALSE(block.rem);
            spared = true;
        }
    }
    ASSERT_FALSE(s().sim.brokenPieces.empty());
    for (std::size_t i = 0; i < s().sim.brokenPieces.size(); ++i) {
        const ReleasedFragment& fragment = *s().sim.brokenPieces[i];
        EXPECT_TRUE(fragment.rem);
        EXPECT_TRUE(fragment.image->isRemoved());
        // Distance plays no part for fragments. One already marked before the blast gets no second
        // poof, and the size check keeps the index within the snapshot.
        if (i < before.fragmentRem.size() && !before.fragmentRem[i]) expected.push_back({fragment.image->x, fragment.image->y});
    }
    for (std::size_t i = 0; i < s().world.characters.size(); ++i) {
        const Character& figure = s().world.characters[i];
        const double d = distance(figure.figure->x, figure.figure->y);
        SCOPED_TRACE(figure.myName + " at " + std::to_string(d));
        if (before.dead[i]) continue;
        // Figures have no cracked stage: below 100 they die, from 100 on they live.
        EXPECT_EQ(figure.isDead, d < 100);
        EXPECT_EQ(figure.figure->isRemoved(), d < 100);
        if (d < 100) {
            expected.push_back({figure.figure->x, figure.figure->y});
            killed = true;
        }
    }
    // The loop below indexes both lists by the same i, so a difference in length has to end the
    // test here.
    ASSERT_EQ(newSprites.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(newSprites[i]->x, expected[i].x, 1e-6) << "sprite " << i;
        EXPECT_NEAR(newSprites[i]->y, expected[i].y, 1e-6) << "sprite " << i;
    }
    // The loops above would also pass if no block stood at some distance; these flags make sure
    // the layout produced the fates it was built for.
    EXPECT_EQ(blownAway, c.blockBlownAway);
    EXPECT_EQ(cracked, c.blockCracked);
    EXPECT_EQ(spared, c.blockSpared);
    EXPECT_EQ(killed, c.figureKilled);

    // The pushes act in the next step: what stands within reach moves away from the blast.
    game.frames(1);
    for (const PiecePtr& block : s().world.brickblocks) {
        if (block->rem || distance(block->x, block->y) >= 180) continue;
        const Point v = block->body->linearVelocity();
        // The dot product of velocity and offset from the bomb is positive when the block moves
        // away. For an offset of (150, 0) and a velocity of (2, -1) it is 300; a block at rest
        // gives 0 and fails.
        EXPECT_GT(v.x * (block->x - bx) + v.y * (block->y - by), 0) << "a block at " << block->x << " stays put";
    }
    // The dust settles for four seconds before the camera goes back.
    EXPECT_FALSE(s().siege.currentWeapon);
    ASSERT_TRUE(RunUntil([this] { return s().siege.returnWorld.has_value(); }, 5000));
    EXPECT_NEAR(NowMs() - blastMs, BLAST_AFTER_MS, engine::Engine::kFrameMs + 1e-6);
}

// With the bomb at rest near x 470, a stone at 540 is about 70 away and goes, one at 600 or 615 is
// 130 to 145 away and cracks, and one at 660 is about 190 away and is spared. Likewise a king at
// 540 dies and one at 600 lives. Moving a piece or changing the bomb's impulse can therefore
// change the flags.
INSTANTIATE_TEST_SUITE_P(
    Castles, Blast,
    ::testing::Values(Castle{"BlocksAtEveryDistance",
                             1500,
                             {{STONE_MODE, {540, 770}},
                              {STONE_MODE, {600, 770}},
                              {MUD_MODE, {690, 785}},
                              {STONE_MODE, {780, 770}},
                              {WOOD_MODE, {885, 785}}},
                             true, true, true, false},
                      Castle{"AKingBesideIt",
                             540,
                             {{STONE_MODE, {615, 770}}, {MUD_MODE, {705, 785}}, {WOOD_MODE, {840, 785}}},
                             false, true, true, true},
                      Castle{"AKingJustOutOfReach",
                             600,
                             {{STONE_MODE, {540, 770}},
                              {STONE_MODE, {660, 770}},
                              {MUD_MODE, {765, 785}},
                              {WOOD_MODE, {900, 785}}},
                             true, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorvath::testing
