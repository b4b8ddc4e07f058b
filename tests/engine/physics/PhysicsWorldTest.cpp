/*
 * Runs small scenes through the physics world and compares the outcome with mechanics worked out
 * by hand. A test builds a PhysicsScene, advances it with frames, one step of 1/60 s a frame while
 * the world runs, and reads the body or the display object that follows it. Places are in world
 * units, 30 to a metre, with y pointing down, while masses, forces and impulses are in kilograms,
 * newtons and newton seconds. Listeners are called while the world is locked, so changes they ask
 * for are queued and made afterwards.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/CollisionForce.h"
#include "engine/runtime/Log.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace zorvath::engine {
namespace {

using testing::PhysicsScene;

// The formulas below assume this step and gravity. They hold only as long as the world steps by
// the same amount once a frame.
constexpr double kStep = 1.0 / 60.0;
constexpr double kG = 9.8;

TEST(PhysicsWorld, BodyFallsUnderGravityInWorldUnitsAndItsPictureFollows) {
    PhysicsScene s;
    BodyPtr body = s.box(100, 100, 30, 30, BodyType::Dynamic, {}, "box", 2);
    ASSERT_TRUE(body && body->exists());
    const DisplayPtr shown = body->owner();
    EXPECT_DOUBLE_EQ(body->mass(), 2.0);  // 30 x 30 units is one square metre

    s.t.frames(60);
    // Box2D integrates velocity, then position: after n steps the fall is g dt² n (n + 1) / 2 metres.
    const double fallen = kG * kStep * kStep * 60 * 61 / 2 * 30;
    // With the numbers in place, 9.8 x 1830 / 3600 is 4.98 metres, or 149.45 units, so the box
    // ends near y 249.45. Its speed after the 60 steps is 9.8 m/s, which is 294 units a second.
    EXPECT_NEAR(shown->y, 100 + fallen, 0.05);
    EXPECT_NEAR(body->position().y, shown->y, 1e-9);
    EXPECT_NEAR(shown->x, 100, 1e-4);  // the physics engine keeps floats
    EXPECT_NEAR(body->linearVelocity().y, kG * 30, 0.01);  // world units per second
    EXPECT_TRUE(body->isAwake());
}

TEST(PhysicsWorld, RotationIsDegreesClockwiseBothWays) {
    PhysicsScene s;
    BodyPtr body = s.box(100, 100, 30, 30);
    body->owner()->rotation = 0;
    // The starting angle comes from the display object, which is made at 30 degrees; the body's
    // definition has no angle here.
    BodyPtr turned = s.world.addBody(s.shownAt(300, 100, 30, 30, 30),
                                     {.fixtures = body->fixtures(), .myName = "turned"});
    EXPECT_NEAR(turned->rotation(), 30, 1e-5);

    body->setAngularVelocity(90);
    // Sixty frames are one second, so 90 degrees a second turns the first body by 90 degrees. The
    // second has no spin and keeps its 30.
    s.t.frames(60);
    EXPECT_NEAR(body->angularVelocity(), 90, 1e-3);
    EXPECT_NEAR(body->owner()->rotation, 90, 0.01);
    EXPECT_NEAR(turned->owner()->rotation, 30, 1e-5);
}

TEST(PhysicsWorld, PausedWorldDoesNotStep) {
    PhysicsScene s;
    s.world.pause();
    BodyPtr body = s.box(100, 100, 30, 30);
    s.t.frames(30);
    EXPECT_FALSE(s.world.isRunning());
    EXPECT_FALSE(s.t.engine().moved());  // nothing for the window to redraw
    EXPECT_DOUBLE_EQ(body->owner()->y, 100);
    EXPECT_DOUBLE_EQ(body->linearVelocity().y, 0);

    s.world.start();
    s.t.frames(1);
    // A single step from rest moves the box only 9.8 / 3600 x 30, about 0.08 units, so the check
    // asks for movement and not for a distance.
    EXPECT_GT(body->owner()->y, 100);
    s.world.pause();
    const double y = body->owner()->y;
    s.t.frames(10);
    EXPECT_DOUBLE_EQ(body->owner()->y, y);
}

TEST(PhysicsWorld, RectangleFixturesTurnAndShiftAboutTheBodyCentre) {
    // The resting height is 600 less half the standing height, less the vertical offset. Flat
    // gives 600 - 15 = 585 and stood up 600 - 30 = 570. Raised by 20, the shape's centre still
    // rests at 570, so the body's centre lies 20 below it, at 590.
    const struct {
        const char* label;
        double width, height, angle, offsetX, offsetY;
        double restingY;  // the body's centre once it lies on the floor at 600
    } cases[] = {
        {"flat", 60, 30, 0, 0, 0, 585},
        {"stood up", 60, 30, 90, 0, 0, 570},
        {"stood up and raised", 60, 30, 90, 0, -20, 590},
        {"lowered", 60, 30, 0, 0, 10, 575},
        {"turned a half and shifted aside", 60, 30, 180, 40, 0, 585},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        PhysicsScene s;
        s.floor();
        FixtureDef f;
        f.density = 1;
        f.friction = 1;
        // The offset is measured along the body's axes and is not turned with the rectangle. If it
        // were, the plank that is stood up and raised would be shifted sideways and rest at 570,
        // not 590.
        f.shape = rectangleShape(c.width, c.height, c.angle, c.offsetX, c.offsetY);
        // The picture is only 1 x 1: what collides is the fixture's shape, whatever the size of
        // the display object.
        BodyPtr body = s.world.addBody(s.shownAt(500, 400, 1, 1), {.fixtures = {f}, .myName = "plank"});
        // The fall of about 185 units takes a little over a second, which leaves more than a
        // second of the 150 frames to settle.
        s.t.frames(150);
        EXPECT_NEAR(body->position().y, c.restingY, 0.5);
        EXPECT_NEAR(body->rotation(), 0, 0.1);
    }
}

TEST(PhysicsWorld, FiltersDecideWhichPairsMeet) {
    // A filter is category, mask and group. Two fixtures meet when each one's mask contains the
    // other's category: for {1, 31, 0} and {16, 15, 0}, 31 & 16 and 15 & 1 are both non-zero.
    // Ground against ground gives 15 & 16 = 0 and passes through. In the last row the masks would
    // allow the contact, but a shared negative group forbids it.
    const struct {
        const char* label;
        CollisionFilter falling;
        CollisionFilter floor;
        bool meet;
    } cases[] = {
        {"plank on ground", {1, 31, 0}, {16, 15, 0}, true},
        {"block on ground", {4, 31, 0}, {16, 15, 0}, true},
        {"ground through ground", {16, 15, 0}, {16, 15, 0}, false},
        {"default filter on ground", {}, {16, 15, 0}, true},
        {"default filter on a block", {}, {4, 31, 0}, true},
        {"mask without the floor's category", {4, 31 - 16, 0}, {16, 15, 0}, false},
        {"floor's mask without the category", {4, 31, 0}, {16, 15 - 4, 0}, false},
        {"same negative group", {1, 31, -1}, {1, 31, -1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        PhysicsScene s;
        s.floor(c.floor);
        BodyPtr body = s.box(500, 500, 30, 30, BodyType::Dynamic, c.falling);
        // Two seconds of free fall cover about 590 units, so a box that nothing stops ends far
        // below the 700 checked for.
        s.t.frames(120);
        // Resting on the floor's top at 600, or gone through it.
        if (c.meet) {
            EXPECT_NEAR(body->owner()->y, 585, 0.5);
        } else {
            EXPECT_GT(body->owner()->y, 700);
        }
    }
}

TEST(PhysicsWorld, SensorTellsBeganAndEndedAndHoldsNothing) {
    PhysicsScene s;
    BodyPtr sensor = s.box(500, 300, 1000, 10, BodyType::Static, {16, 15, 0}, "sensor", 300, true);
    BodyPtr body = s.box(500, 200, 30, 30, BodyType::Dynamic, {8, 31, 0}, "King");
    std::vector<std::string> heard;
    // Each contact is told to both bodies, and each hears itself as self. The two listeners write
    // to one list, so the check below also fixes their order.
    sensor->setCollisionListener([&](const CollisionEvent& e) {
        heard.push_back(std::string(e.phase == CollisionEvent::Phase::Began ? "began " : "ended ") +
                        e.self.myName() + "/" + e.other.myName());
    });
    body->setCollisionListener([&](const CollisionEvent& e) {
        heard.push_back(std::string(e.phase == CollisionEvent::Phase::Began ? "began " : "ended ") +
                        e.self.myName() + "/" + e.other.myName());
    });
    // The box touches the sensor when its bottom edge passes 295 and leaves it when its top edge
    // passes 305, after 120 units of fall. Ninety frames cover about 330.
    s.t.frames(90);
    EXPECT_EQ(heard, (std::vector<std::string>{"began sensor/King", "began King/sensor", "ended sensor/King",
                                               "ended King/sensor"}));
    EXPECT_GT(body->owner()->y, 330);  // fell through
}

TEST(PhysicsWorld, PostCollisionForceIsTheLargestPointImpulseOncePerSolve) {
    PhysicsScene s;
    BodyPtr ground = s.floor();
    // The box starts with its bottom edge at 600, already on the floor, so the contact is solved
    // from the first step on.
    BodyPtr body = s.box(500, 585, 30, 30, BodyType::Dynamic, {}, "box", 1);
    struct Heard {
        std::uint64_t frame;
        std::string self, other;
        double force;
    };
    std::vector<Heard> heard;
    auto listener = [&](const PostCollisionEvent& e) {
        heard.push_back({s.t.engine().frameNumber(), e.self.myName(), e.other.myName(), e.force});
    };
    body->setPostCollisionListener(listener);
    ground->setPostCollisionListener(listener);
    s.t.frames(120);

    // One solve a step, and a sub-step's solve when the body's swept motion touches the floor.
    ASSERT_GE(heard.size(), 2u * 120);
    ASSERT_LE(heard.size(), 2u * 125);
    ASSERT_EQ(heard.size() % 2, 0u);
    // Entries come in pairs, one from each body about the same solve: same frame, same force,
    // names swapped.
    for (std::size_t i = 0; i < heard.size(); i += 2) {
        EXPECT_EQ(heard[i].frame, heard[i + 1].frame);
        EXPECT_EQ(heard[i].force, heard[i + 1].force);
        EXPECT_NE(heard[i].self, heard[i + 1].self);
        EXPECT_EQ(heard[i].self, heard[i + 1].other);
    }
    // At rest the weight m g dt is shared by the two corners of the contact: the force is one corner's half.
    EXPECT_NEAR(heard.back().force, 1.0 * kG * kStep / 2, 0.1 * kG * kStep / 2);

    body->setPostCollisionListener(nullptr);
    ground->setPostCollisionListener(nullptr);
    // Passing nullptr takes a listener away, so the count must stand still although the box still
    // rests on the floor.
    const std::size_t before = heard.size();
    s.t.frames(10);
    EXPECT_EQ(heard.size(), before);
}

TEST(PhysicsWorld, ImpactForceIsOneCornersShareOfTheMomentumWeightedByItsSpeed) {
    const struct {
        double dropUnits;  // from the box's bottom to the floor
        double density;
    } cases[] = {{5, 1}, {295, 1}, {295, 3}};
    // The first two cases differ only in height and the last two only in density, so speed and
    // mass are tested separately.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dropUnits);
        PhysicsScene s;
        s.floor();
        // The centre is placed half a box above the gap, so the bottom edge starts exactly
        // dropUnits over the floor.
        BodyPtr body = s.box(500, 600 - 15 - c.dropUnits, 30, 30, BodyType::Dynamic, {}, "box", c.density);
        double force = 0;
        // Only the largest value is kept, because the box goes on reporting its weight at each
        // step after it has landed.
        body->setPostCollisionListener([&](const PostCollisionEvent& e) { force = std::max(force, e.force); });
        s.t.frames(150);
        // A flat landing stops m v on two equal corners: each takes half, and the largest is reported,
        // weighted by the speed the box came down at as the step of the landing began.
        const double speed = std::sqrt(2 * kG * c.dropUnits / 30);
        const double expected = c.density * speed / 2 * blowWeight(speed - kG * kStep);
        // The margin is relative because the world moves in whole steps, so the speed at landing
        // differs a little from the smooth formula.
        EXPECT_NEAR(force, expected, 0.08 * expected);
    }
}

TEST(PhysicsWorld, ABlowCountsOnceBetweenTwoBodiesForAQuarterOfASecond) {
    PhysicsScene s;
    // A box bouncing between two walls a metre apart, at 12 m/s and a tenth slower at each strike, strikes each
    // wall every fifth of a second or so.
    s.box(400, 300, 30, 600, BodyType::Static, {}, "left");
    // The inner faces stand at 415 and 460. Between them the box, 15 units wide, has 30 units or
    // one metre to travel.
    s.box(475, 300, 30, 600, BodyType::Static, {}, "right");
    const FixtureDef bouncy{
        .density = 1, .friction = 0, .bounce = 0.9, .filter = {}, .isSensor = false, .shape = rectangleShape(15, 15)};
    BodyPtr box = s.world.addBody(s.shownAt(437.5, 300, 15, 15), {.fixtures = {bouncy}, .myName = "box"});
    struct Hit {
        std::string wall;
        std::uint64_t frame;
        double force, impulse, closingSpeed;
    };
    std::vector<Hit> hits;
    box->setPostCollisionListener([&](const PostCollisionEvent& e) {
        // Contacts slower than BLOW_SPEED are left out, since the rule under test is about blows
        // only.
        if (e.closingSpeed < BLOW_SPEED) return;
        hits.push_back({e.other.myName(), s.t.engine().frameNumber(), e.force, e.impulse, e.closingSpeed});
    });
    s.t.frames(1);
    // 360 units a second are the 12 m/s named above.
    box->setLinearVelocity(360, 0);
    s.t.frames(90);
    ASSERT_GE(hits.size(), 6u);
    // Each strike is softer than the last: it is a blow when the last blow on the same wall is more than a
    // quarter of a second old, and counts its impulse, as a load does, otherwise.
    std::map<std::string, std::uint64_t> lastBlow;
    int blows = 0;
    for (const Hit& h : hits) {
        SCOPED_TRACE(h.wall + " at frame " + std::to_string(h.frame));
        const auto last = lastBlow.find(h.wall);
        // Only a blow moves lastBlow on; a strike that counts as a load does not lengthen the
        // window. With strikes at frames 10, 21 and 32, the second comes too soon after the first,
        // and the third is measured from frame 10 and is a blow again.
        if (last == lastBlow.end() || h.frame - last->second > ContactForces::BLOW_STEPS) {
            EXPECT_NEAR(h.force, h.impulse * blowWeight(h.closingSpeed), 1e-9);
            lastBlow[h.wall] = h.frame;
            ++blows;
        } else {
            EXPECT_EQ(h.force, h.impulse);
        }
    }
    // At least one strike must have fallen inside the window, or the second branch above would
    // have gone untested.
    EXPECT_LT(blows, int(hits.size()));
}

TEST(PhysicsWorld, ChangesAskedForDuringAStepWaitForItsEndInTheOrderAsked) {
    PhysicsScene s;
    BodyPtr ground = s.floor();
    BodyPtr body = s.box(500, 500, 30, 30);
    BodyPtr made;
    JointPtr joint;
    bool lockedInside = false, madeExistedInside = true, madeExistedWhenEngineDeferred = false;
    body->setPostCollisionListener([&](const PostCollisionEvent& e) {
        // The listener is called for each solve of the contact; this guard makes the requests only
        // once.
        if (made) return;
        lockedInside = s.world.isLocked();
        // addBody hands out a handle at once even while the world is locked. The body behind it is
        // made only when the step ends, which is why exists is still false on the next line.
        made = s.world.addBody(s.shownAt(800, 100, 20, 20), {.fixtures = e.self.fixtures(), .myName = "made"});
        madeExistedInside = made->exists();
        // The weld may name a body that does not exist yet, because queued changes are made in the
        // order asked and the body comes first.
        joint = s.world.weld(made, e.self.shared_from_this(), {800, 100});
        e.self.setTransform(200, 100, 0);
        e.self.setTransform(300, 100, 45);
        e.self.applyLinearImpulse(0, -1);
        e.other.remove();
        s.t.engine().defer([&] { madeExistedWhenEngineDeferred = made->exists(); });
    });
    while (!made && s.t.engine().frameNumber() < 60) s.t.frames(1);
    // The loop stops at the first contact, so these checks see the world before another step lets
    // gravity and the weld move the bodies.
    ASSERT_TRUE(made);
    EXPECT_TRUE(lockedInside);
    EXPECT_FALSE(madeExistedInside);
    // Right after that step, everything asked for has been made.
    EXPECT_FALSE(s.world.isLocked());
    EXPECT_TRUE(made->exists());
    EXPECT_TRUE(joint->exists());  // the weld came after the body it needs
    EXPECT_FALSE(ground->exists());
    EXPECT_TRUE(madeExistedWhenEngineDeferred);  // the world's changes come before the engine's
    // The list keeps the order of creation: the ground is gone and the new body stands last.
    EXPECT_EQ(s.world.bodies(), (std::vector<BodyPtr>{body, made}));
    // Both moves were made, the second last, and the picture shows it.
    EXPECT_NEAR(body->position().x, 300, 1e-4);
    EXPECT_NEAR(body->rotation(), 45, 1e-4);
    EXPECT_NEAR(body->owner()->x, 300, 1e-4);
    EXPECT_NEAR(body->owner()->rotation, 45, 1e-4);
}

TEST(PhysicsWorld, ChangeAskedWhileAnotherIsMadeRunsAfterIt) {
    // Removing a body that lies in a sensor ends the contact inside the removal; the sensor's listener
    // then removes a third body, which must wait for the first removal to finish.
    PhysicsScene s;
    s.world.pause();
    BodyPtr sensor = s.box(500, 300, 200, 200, BodyType::Static, {}, "sensor", 1, true);
    BodyPtr inside = s.box(500, 300, 30, 30);
    BodyPtr third = s.box(100, 100, 30, 30);
    std::vector<std::string> heard;
    sensor->setCollisionListener([&](const CollisionEvent& e) {
        heard.push_back(e.phase == CollisionEvent::Phase::Began ? "began" : "ended");
        if (e.phase == CollisionEvent::Phase::Ended) {
            EXPECT_TRUE(s.world.isLocked());
            third->remove();
            EXPECT_TRUE(third->exists());
        }
    });
    s.world.start();
    // Contacts are found by a step, so one frame has to run before the sensor knows of the box
    // inside it.
    s.t.frames(1);
    // Asked for outside a step, this removal is made at once, and the contact's end is told from
    // within it.
    inside->remove();
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "ended"}));
    EXPECT_FALSE(inside->exists());
    // The queued removal has been made by the time the outer remove returns; no further frame is
    // needed.
    EXPECT_FALSE(third->exists());
    EXPECT_EQ(s.world.bodies(), (std::vector<BodyPtr>{sensor}));
}

TEST(PhysicsWorld, RemovingWhatIsGoneDoesNothing) {
    PhysicsScene s;
    BodyPtr a = s.box(100, 100, 30, 30);
    BodyPtr b = s.box(100, 100, 30, 30);
    JointPtr joint = s.world.weld(a, b, {100, 100});
    a->remove();
    EXPECT_FALSE(joint->exists());  // went with its body
    a->remove();
    // The joint already went with body a, so this is a removal of something gone, and the next one
    // repeats it.
    s.world.removeJoint(joint);
    s.world.removeJoint(joint);
    s.world.removeJoint(nullptr);
    // Twice inside a step as well.
    BodyPtr ground = s.floor();
    // The second remove is asked while the first is still queued, so it finds the floor gone when
    // its turn comes.
    b->setPostCollisionListener([&](const PostCollisionEvent& e) {
        e.other.remove();
        e.other.remove();
    });
    s.t.frames(150);
    EXPECT_FALSE(ground->exists());
    EXPECT_EQ(s.world.bodies(), (std::vector<BodyPtr>{b}));
    EXPECT_TRUE(s.world.joints().empty());
    // Reads and changes of a gone body are harmless.
    a->applyLinearImpulse(1, 1);
    a->setTransform(1, 1, 1);
    // A gone body reads as zero instead of keeping its last values.
    EXPECT_EQ(a->mass(), 0);
    EXPECT_EQ(a->position().x, 0);
}

TEST(PhysicsWorld, BodyGoesWithItsDisplayObject) {
    PhysicsScene s;
    BodyPtr body = s.box(100, 100, 30, 30);
    BodyPtr kept = s.box(200, 100, 30, 30);
    body->owner()->removeSelf();
    // Only the picture was removed; the world drops its body in the frame that follows.
    s.t.frames(1);
    EXPECT_FALSE(body->exists());
    EXPECT_TRUE(kept->exists());

    // Paused, it is left out of the dump at once, with its welds, and goes before the next step.
    BodyPtr partner = s.box(300, 100, 30, 30);
    s.world.weld(kept, partner, {250, 100});
    s.world.pause();
    partner->owner()->removeSelf();
    // Two bodies are still in the world, but the one without a picture is no longer told, which
    // leaves kept alone.
    EXPECT_EQ(s.world.dump()["bodies"].size(), 1u);
    EXPECT_TRUE(s.world.dump()["joints"].empty());
    s.layer->removeSelf();  // the whole layer, as a stop replaces it
    // A paused frame takes no step, so the bodies stay in the world while the dump already leaves
    // them out. The removal comes with the first running frame below.
    s.t.frames(1);
    EXPECT_TRUE(s.world.dump()["bodies"].empty());
    s.world.start();
    s.t.frames(1);
    EXPECT_FALSE(kept->exists());
    EXPECT_TRUE(s.world.bodies().empty());
}

TEST(PhysicsWorld, HandlesOutliveTheWorld) {
    BodyPtr body;
    JointPtr joint;
    {
        // The scene ends with this block while the two handles outside it live on, so they must
        // not reach into the destroyed world.
        PhysicsScene s;
        body = s.box(100, 100, 30, 30);
        joint = s.world.weld(body, s.box(110, 100, 30, 30), {105, 100});
    }
    EXPECT_FALSE(body->exists());
    EXPECT_FALSE(joint->exists());
    body->remove();
    body->applyForce(1, 1);
}

TEST(PhysicsWorld, WeldHoldsItsBodiesTogetherAndTheyDoNotCollide) {
    PhysicsScene s;
    s.floor();
    // Overlapping halves: if they collided they would push apart at once.
    BodyPtr a = s.box(500, 400, 60, 30);
    // The boxes span 470 to 530 and 490 to 550, an overlap of 40 units that the weld has to make
    // harmless.
    BodyPtr b = s.box(520, 400, 60, 30);
    JointPtr joint = s.world.weld(a, b, {510, 400});
    ASSERT_TRUE(joint->exists());
    bool touched = false;
    // The address is compared because box a also touches the floor, which must not count.
    a->setCollisionListener([&](const CollisionEvent& e) { touched = touched || &e.other == b.get(); });
    // Only box a is pushed, so box b can keep its distance of 20 units only if the weld carries it
    // along.
    a->applyLinearImpulse(0.5, -1);
    s.t.frames(180);
    EXPECT_FALSE(touched);
    EXPECT_NEAR(b->position().x - a->position().x, 20, 0.5);
    EXPECT_NEAR(b->position().y - a->position().y, 0, 0.5);
    EXPECT_NEAR(a->rotation(), b->rotation(), 0.5);
    EXPECT_NEAR(a->position().y, 585, 1);  // and together they stand on the floor

    s.world.removeJoint(joint);
    EXPECT_FALSE(joint->exists());
    EXPECT_TRUE(s.world.joints().empty());
    // The contact between the overlapping boxes is not made by removeJoint itself but by a later
    // step.
    s.t.frames(2);
    EXPECT_TRUE(touched);  // apart, they meet
}

TEST(PhysicsWorld, BulletDoesNotPassThroughAThinMovingWall) {
    double reached[2] = {};
    for (int bullet = 0; bullet < 2; ++bullet) {
        PhysicsScene s;
        BodyPtr post = s.box(600, 100, 10, 10, BodyType::Static);
        BodyPtr wall = s.box(600, 300, 6, 300);
        // The engine sweeps an ordinary moving body against static ones anyway, but against
        // another dynamic body only when it is a bullet. The wall is therefore dynamic and hangs
        // from a static post, or both shots would be stopped.
        s.world.weld(post, wall, {600, 100});
        BodyPtr shot = s.box(100, 300, 6, 6, BodyType::Dynamic, {}, "weapon", 5);
        shot->setBullet(bullet == 1);
        EXPECT_EQ(shot->isBullet(), bullet == 1);
        // At this speed one step covers many times the wall's thickness of 6 units, so without a
        // sweep the shot can stand before the wall in one step and behind it in the next.
        shot->setLinearVelocity(6000, 0);
        s.t.frames(30);
        reached[bullet] = shot->position().x;
    }
    EXPECT_GT(reached[0], 700);  // went through between two steps
    EXPECT_LT(reached[1], 600);
}

TEST(PhysicsWorld, ForceActsForOneStep) {
    PhysicsScene s;
    BodyPtr body = s.box(100, 100, 30, 30, BodyType::Dynamic, {}, "box", 1);
    body->applyForce(60, 0);  // 1 kg: 60 m/s² for 1/60 s is 1 m/s
    s.t.frames(10);
    // 1 m/s is 30 units a second. Had the force acted on all ten frames, the speed would be about
    // 300.
    EXPECT_NEAR(body->linearVelocity().x, 30, 1e-3);
}

TEST(PhysicsWorld, BadShapeIsRefusedWithAClearMessage) {
    PhysicsScene s;
    FixtureDef good;
    good.density = 1;
    good.shape = rectangleShape(30, 30);
    // Each bad fixture is a copy of the good one with one thing changed, so only that can be the
    // reason for the refusal.
    FixtureDef dent = good;
    // The fourth corner, (30, 10), dips into the square and makes the outline concave.
    dent.shape = {0, 0, 60, 0, 60, 60, 30, 10, 0, 60};
    FixtureDef sliver = good;
    // A base of 30 and a height of 1e-7 give a convex triangle of almost no area.
    sliver.shape = {0, 0, 30, 0, 15, 1e-7};
    FixtureDef heavy = good;
    heavy.density = NAN;
    FixtureDef huge = good;
    huge.shape = {0, 0, 1e308, 0, 0, 30};
    FixtureDef vast = good;
    // Each coordinate still fits a float, whose largest value is about 3.4e38, but the area of
    // 5e59 does not.
    vast.shape = {0, 0, 1e30, 0, 0, 1e30};
    FixtureDef dense = good;
    dense.density = 1e300;
    // Messages count fixtures from 1, so the dent in the second place is called fixture 2. One bad
    // fixture refuses the whole body, even beside a good one.
    const struct {
        const char* label;
        DisplayPtr owner;
        std::vector<FixtureDef> fixtures;
        std::string message;
    } cases[] = {
        {"dent", s.shownAt(0, 0, 1, 1), {good, dent}, "physics: body \"piece\" refused: fixture 2 has a corner that is not convex"},
        {"sliver", s.shownAt(0, 0, 1, 1), {sliver}, "physics: body \"piece\" refused: fixture 1 has an area too small for the physics engine"},
        {"density", s.shownAt(0, 0, 1, 1), {heavy}, "physics: body \"piece\" refused: fixture 1 has a density that is not a number at or above 0"},
        {"no fixture", s.shownAt(0, 0, 1, 1), {}, "physics: body \"piece\" has no fixture"},
        {"no owner", nullptr, {good}, "physics: body \"piece\" has no display object"},
        {"nowhere", s.shownAt(NAN, 0, 1, 1), {good}, "physics: body \"piece\" stands at a place or rotation that is not a number"},
        // Finite as doubles, infinite as the engine's floats: refused, not left to the engine's assertion.
        {"far beyond the floats", s.shownAt(1e308, 0, 1, 1), {good}, "physics: body \"piece\" stands at a place or rotation that is not a number"},
        {"turned beyond the floats", s.shownAt(0, 0, 1, 1, -1e300), {good}, "physics: body \"piece\" stands at a place or rotation that is not a number"},
        {"huge shape", s.shownAt(0, 0, 1, 1), {huge}, "physics: body \"piece\" refused: fixture 1 has a coordinate or an area beyond the physics engine's numbers"},
        {"vast area", s.shownAt(0, 0, 1, 1), {vast}, "physics: body \"piece\" refused: fixture 1 has a coordinate or an area beyond the physics engine's numbers"},
        {"heavy beyond the floats", s.shownAt(0, 0, 1, 1), {dense}, "physics: body \"piece\" refused: fixture 1 has a density that is not a number at or above 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The log outlives a single case, so it is emptied first; the size of 1 below then shows
        // that a refusal is told exactly once.
        clearLoggedErrors();
        EXPECT_EQ(s.world.addBody(c.owner, {.fixtures = c.fixtures, .myName = "piece"}), nullptr);
        ASSERT_EQ(loggedErrors().size(), 1u);
        EXPECT_EQ(loggedErrors().back(), c.message);
    }
    EXPECT_TRUE(s.world.bodies().empty());
    clearLoggedErrors();
}

// What a body is given while it runs is checked as the engine's floats take it: each of these is a finite
// double, infinite as a float, and would stop the engine at its next step.
TEST(PhysicsWorld, ChangesBeyondTheFloatRangeAreRefusedAndTheBodyRunsOn) {
    PhysicsScene s;
    BodyPtr body = s.box(100, 100, 30, 30, BodyType::Dynamic, {}, "box", 1);
    s.t.frames(1);
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"an impulse", [&] { body->applyLinearImpulse(1e300, 0); }},
        {"a force", [&] { body->applyForce(0, -1e300); }},
        {"a velocity", [&] { body->setLinearVelocity(1e300, 0); }},
        {"an angular velocity", [&] { body->setAngularVelocity(1e300); }},
        {"a place", [&] { body->setTransform(1e300, 0, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearLoggedErrors();
        c.change();
        // A step is taken after each change because a value that slipped through would do its
        // damage there, not in the call itself.
        s.t.frames(1);
        ASSERT_EQ(loggedErrors().size(), 1u);
        EXPECT_EQ(loggedErrors().back(), std::string("physics: body \"box\" refused ") + c.what + " that is not a number");
        EXPECT_TRUE(std::isfinite(body->position().x) && std::isfinite(body->position().y));
        // Only gravity, which pulls along y, may have changed the velocity, so x must have stayed
        // small.
        EXPECT_LT(std::abs(body->linearVelocity().x), 1000);
    }
    clearLoggedErrors();
}

TEST(PhysicsWorld, DumpTellsBodiesJointsAndTheRunningFlag) {
    PhysicsScene s;
    // Paused, the bodies keep the places they were given, so the dump can be checked against them.
    s.world.pause();
    BodyPtr a = s.box(100, 200, 30, 30, BodyType::Dynamic, {4, 31, 0}, "stone", 3);
    a->owner()->name = "block 7";
    BodyPtr g = s.box(100, 300, 300, 2, BodyType::Static, {16, 15, 0}, "ground");
    s.world.weld(a, g, {100, 250});
    const nlohmann::json d = s.world.dump();
    EXPECT_EQ(d["running"], false);
    ASSERT_EQ(d["bodies"].size(), 2u);
    const nlohmann::json& stone = d["bodies"][0];
    EXPECT_EQ(stone["id"], a->id());
    EXPECT_EQ(stone["owner"], "block 7");
    EXPECT_EQ(stone["myName"], "stone");
    EXPECT_EQ(stone["type"], "dynamic");
    EXPECT_NEAR(stone["x"].get<double>(), 100, 1e-4);
    EXPECT_NEAR(stone["y"].get<double>(), 200, 1e-4);
    EXPECT_NEAR(stone["mass"].get<double>(), 3, 1e-5);
    EXPECT_EQ(stone["awake"], true);
    EXPECT_EQ(stone["listensForPostCollision"], false);
    // The dump d is a snapshot that later changes do not touch, so the flags are read from new
    // dumps.
    a->setPostCollisionListener([](const PostCollisionEvent&) {});
    EXPECT_EQ(s.world.dump()["bodies"][0]["listensForPostCollision"], true);
    EXPECT_EQ(s.world.dump()["bodies"][0]["listensForCollision"], false);
    EXPECT_EQ(stone["fixtures"], nlohmann::json::parse(R"([{"categoryBits":4,"maskBits":31,"groupIndex":0,"isSensor":false}])"));
    // This owner was given no name, and the dump tells its kind instead.
    EXPECT_EQ(d["bodies"][1]["owner"], "rect");
    EXPECT_EQ(d["bodies"][1]["type"], "static");
    ASSERT_EQ(d["joints"].size(), 1u);
    EXPECT_EQ(d["joints"][0]["bodyA"], a->id());
    EXPECT_EQ(d["joints"][0]["bodyB"], g->id());
    EXPECT_EQ(d["joints"][0]["type"], "weld");
}

// A pile of boxes, a shot and listeners that remove what the shot strikes hard.
std::vector<double> runPile(int frames) {
    PhysicsScene s;
    s.floor({16, 15, 0});
    std::vector<BodyPtr> pile;
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 5; ++col) {
            // Boxes stand 31 units apart, leaving gaps of one unit, and every second row is
            // shifted by 10.
            BodyPtr b = s.box(600 + col * 31 + (row % 2) * 10, 585 - row * 31, 30, 30, BodyType::Dynamic, {4, 31, 0},
                              "stone", 3);
            b->setPostCollisionListener([&s](const PostCollisionEvent& e) {
                // The struck box removes itself from inside the step, so the removal is queued.
                // Harder contacts between the boxes do not count, only those with the shot.
                if (e.force > 2 && e.other.myName() == "weapon") e.self.remove();
            });
            pile.push_back(b);
        }
    }
    // Welds 0 to 1, 7 to 8, 14 to 15, 21 to 22 and 28 to 29. With five boxes a row, 14 and 15 join
    // the end of one row to the start of the next.
    for (std::size_t i = 0; i + 1 < pile.size(); i += 7) s.world.weld(pile[i], pile[i + 1], pile[i]->position());
    BodyPtr shot = s.box(200, 540, 12, 12, BodyType::Dynamic, {2, 31, 0}, "weapon", 8);
    shot->setBullet(true);
    shot->applyLinearImpulse(40, -3);
    s.t.frames(frames);
    std::vector<double> state;
    for (const BodyPtr& b : pile) {
        // Removed boxes keep their four entries, so the result has 30 x 4 + 2 = 122 values however
        // many were struck off.
        state.push_back(b->exists() ? 1 : 0);
        state.push_back(b->position().x);
        state.push_back(b->position().y);
        state.push_back(b->rotation());
    }
    state.push_back(shot->position().x);
    state.push_back(shot->position().y);
    return state;
}

TEST(PhysicsWorld, SameSceneSameResultBitForBit) {
    // The two runs share a process but not a scene, so state carried over from the first would
    // show as a difference.
    const std::vector<double> first = runPile(600);
    const std::vector<double> second = runPile(600);
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing doubles: it also tells 0.0 from -0.0.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(double)), 0);
    // The shot did something: some boxes were struck off.
    int removed = 0;
    // Every fourth value is a box's exists flag. The bound ends the loop at 116, so the shot's two
    // coordinates at the end are not taken for a box.
    for (std::size_t i = 0; i + 4 <= first.size(); i += 4) removed += first[i] == 0;
    EXPECT_GT(removed, 0);
}

}  // namespace
}  // namespace zorvath::engine
