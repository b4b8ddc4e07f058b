/*
 * Steps a Box2D world at a fixed rate and keeps it, the body and weld handles and the display
 * objects in agreement. `step` drops bodies whose display object is gone, lets Box2D advance,
 * applies what was asked for meanwhile, then copies places back to the display objects. Creation,
 * removal and changes of bodies go through `change`, which queues them while `busy_` is above
 * zero. Box2D holds raw pointers back to the handles, so `bodies_` and `joints_` must keep a share
 * of each handle for as long as its Box2D object lives.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/physics/CollisionForce.h"
#include "engine/physics/PolygonCheck.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"

namespace zorvath::engine {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// The pointer is the one `make` stored; it holds because `destroy` drops the list's share only
// after Box2D has let the body go.
PhysicsBody& bodyOf(b2Fixture* fixture) {
    return *reinterpret_cast<PhysicsBody*>(fixture->GetBody()->GetUserData().pointer);
}

template <typename Event, typename Listener>
void tell(const std::shared_ptr<const Listener>& listener, const Event& event) {
    // A copy of the handle: the listener may replace itself.
    if (std::shared_ptr<const Listener> held = listener) (*held)(event);
}

// The cast catches doubles beyond the float range: 1e39 turns infinite and is refused, while 0
// passes.
bool finiteNonNegative(double v) { return std::isfinite(static_cast<float>(v)) && v >= 0; }

// Empty when the physics engine takes the fixture as it is.
std::string problemOf(const FixtureDef& fixture) {
    // Only the first problem is returned, worded to finish the sentence `addBody` logs, as in
    // "fixture 2 has ...".
    const PolygonFault fault = checkPolygon(fixture.shape);
    if (fault != PolygonFault::None) return "has " + std::string(describe(fault));
    if (!finiteNonNegative(fixture.density)) return "has a density that is not a number at or above 0";
    if (!finiteNonNegative(fixture.friction)) return "has a friction that is not a number at or above 0";
    if (!finiteNonNegative(fixture.bounce)) return "has a bounce that is not a number at or above 0";
    return {};
}

}  // namespace

// Box2D's listeners, handing its events to the bodies.
class PhysicsWorld::Callbacks final : public b2ContactListener, public b2DestructionListener {
public:
    explicit Callbacks(PhysicsWorld& world) : world_(world) {}

    void BeginContact(b2Contact* contact) override { tellContact(contact, CollisionEvent::Phase::Began); }
    void EndContact(b2Contact* contact) override {
        // Closing speeds are keyed by the contact's address, which Box2D may give to a later
        // contact, so the end of this one must be passed on.
        forces_.endContact(*contact);
        tellContact(contact, CollisionEvent::Phase::Ended);
    }

    void PreSolve(b2Contact* contact, const b2Manifold*) override { forces_.preSolve(*contact); }

    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override {
        PhysicsBody& a = bodyOf(contact->GetFixtureA());
        PhysicsBody& b = bodyOf(contact->GetFixtureB());
        if (!a.postCollision_ && !b.postCollision_) return;
        // Asked once per solve and shared by both events, since the record of blows takes each
        // call as a solve of its own. A listener cannot destroy either body in between: removals
        // wait while the step holds `busy_`.
        const ContactForce force = forces_.postSolve(*contact, *impulse);
        tell(a.postCollision_, PostCollisionEvent{a, b, force.force, force.impulse, force.closingSpeed});
        tell(b.postCollision_, PostCollisionEvent{b, a, force.force, force.impulse, force.closingSpeed});
    }

    void SayGoodbye(b2Joint* joint) override {
        // Box2D calls this for welds that go along with a destroyed body, not for `DestroyJoint`,
        // which is why `removeJoint` calls `forget` itself.
        world_.forget(*reinterpret_cast<PhysicsJoint*>(joint->GetUserData().pointer));
    }
    void SayGoodbye(b2Fixture*) override {}

    ContactForces& forces() { return forces_; }

private:
    static void tellContact(b2Contact* contact, CollisionEvent::Phase phase) {
        PhysicsBody& a = bodyOf(contact->GetFixtureA());
        PhysicsBody& b = bodyOf(contact->GetFixtureB());
        // A Box2D contact joins two fixtures, not two bodies, so a body with two fixtures touching
        // the same plank can be told twice that contact began.
        tell(a.collision_, CollisionEvent{phase, a, b});
        tell(b.collision_, CollisionEvent{phase, b, a});
    }

    PhysicsWorld& world_;
    ContactForces forces_;
};

// Held while the physics engine is inside a call that may reach the listeners.
class PhysicsWorld::Busy {
public:
    explicit Busy(PhysicsWorld& world) : world_(world) { ++world_.busy_; }
    // Unlocking in the destructor also covers a listener that throws.
    ~Busy() { --world_.busy_; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      callbacks_(std::make_unique<Callbacks>(*this)),
      world_(std::make_unique<b2World>(b2Vec2(static_cast<float>(GRAVITY_X), static_cast<float>(GRAVITY_Y)))) {
    // Without sleep a resting stack is solved at each step, so its post-collision events keep
    // coming.
    world_->SetAllowSleeping(false);
    world_->SetContactListener(callbacks_.get());
    world_->SetDestructionListener(callbacks_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // The engine's step function captures `this`, so it has to be taken back before the world
    // goes.
    pause();
    // The handles stay with the game: they must know the world is gone.
    for (const BodyPtr& body : bodies_) {
        // A null `world_` makes later changes and removals return at once; a null `body_` makes
        // reads give their defaults. Changes still queued are dropped, not run.
        body->world_ = nullptr;
        body->body_ = nullptr;
    }
    for (const JointPtr& joint : joints_) joint->joint_ = nullptr;
    // Box2D calls no listener while it destroys itself.
}

void PhysicsWorld::start() {
    if (running_) return;
    running_ = true;
    // The frame's own time is ignored: each call advances the world by exactly `STEP_SECONDS`.
    engine_.setPhysicsStep([this](double) { step(); });
}

void PhysicsWorld::pause() {
    if (!running_) return;
    running_ = false;
    engine_.setPhysicsStep(nullptr);
}

void PhysicsWorld::step() {
    removeBodiesOfRemovedOwners();
    {
        Busy busy(*this);
        // Counted before the solve, so that the blows of this step are dated with its own number.
        callbacks_->forces().nextStep();
        world_->Step(static_cast<float>(STEP_SECONDS), VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    }
    // Comes before the sync, so that a dynamic body made or moved by a listener shows its new
    // state in the same frame.
    applyPending();
    syncOwners();
}

void PhysicsWorld::removeBodiesOfRemovedOwners() {
    // Gathered first because `remove` runs at once here and erases from `bodies_`, which would
    // break a loop still walking it.
    std::vector<BodyPtr> orphans;
    for (const BodyPtr& body : bodies_) {
        const DisplayPtr owner = body->owner();
        if (!owner || owner->isRemoved()) orphans.push_back(body);
    }
    for (const BodyPtr& body : orphans) body->remove();
}

void PhysicsWorld::syncOwners() {
    for (const BodyPtr& body : bodies_) {
        if (!body->body_ || body->type_ != BodyType::Dynamic) continue;
        const DisplayPtr owner = body->owner();
        if (!owner) continue;
        const b2Transform& t = body->body_->GetTransform();
        // Overwrites whatever the game wrote to the display object since the last step; a dynamic
        // body is moved with `setTransform` instead.
        owner->x = static_cast<double>(t.p.x) * WORLD_UNITS_PER_METRE;
        owner->y = static_cast<double>(t.p.y) * WORLD_UNITS_PER_METRE;
        owner->rotation = static_cast<double>(body->body_->GetAngle()) / kRadiansPerDegree;
    }
}

void PhysicsWorld::change(std::function<void()> change) {
    if (isLocked()) {
        pending_.push_back(std::move(change));
        return;
    }
    {
        // Destroying a body calls contact listeners even outside a step. The lock makes their
        // requests wait until this change is complete, and the call below then runs them before
        // the caller gets control back.
        Busy busy(*this);
        change();
    }
    applyPending();
}

void PhysicsWorld::applyPending() {
    // What a change asks for is asked after every change already waiting, so it joins the end.
    while (!pending_.empty()) {
        // Taken out as a batch because a running change may add to `pending_`. With A and B
        // waiting and A asking for C, the first round runs A and B, the second C.
        std::vector<std::function<void()>> batch = std::move(pending_);
        pending_.clear();
        for (const auto& change : batch) {
            Busy busy(*this);
            change();
        }
    }
}

BodyPtr PhysicsWorld::addBody(const DisplayPtr& owner, BodyDef def) {
    const std::string what = "physics: body \"" + def.myName + "\" ";
    if (!owner) {
        logError(what + "has no display object");
        return nullptr;
    }
    // Read when asked, not when made: a display object that moves while the body waits does not
    // move the body's starting place.
    const double x = owner->x, y = owner->y, rotation = owner->rotation;
    // Checked as the engine gets them: a double beyond the float range turns infinite in the conversion.
    if (!std::isfinite(static_cast<float>(x / WORLD_UNITS_PER_METRE)) ||
        !std::isfinite(static_cast<float>(y / WORLD_UNITS_PER_METRE)) ||
        !std::isfinite(static_cast<float>(rotation * kRadiansPerDegree))) {
        logError(what + "stands at a place or rotation that is not a number");
        return nullptr;
    }
    if (def.fixtures.empty()) {
        logError(what + "has no fixture");
        return nullptr;
    }
    for (std::size_t i = 0; i < def.fixtures.size(); ++i) {
        const std::string problem = problemOf(def.fixtures[i]);
        if (!problem.empty()) {
            logError(what + "refused: fixture " + std::to_string(i + 1) + " " + problem);
            return nullptr;
        }
    }
    // The constructor is private, out of reach of `std::make_shared`. The number is taken only
    // after the checks, so a refused body uses none up.
    BodyPtr body(new PhysicsBody(*this, ++lastBodyId_, owner, std::move(def)));
    bodies_.push_back(body);
    change([this, body, x, y, rotation] { make(*body, x, y, rotation); });
    return body;
}

void PhysicsWorld::make(PhysicsBody& body, double x, double y, double rotation) {
    b2BodyDef def;
    def.type = body.type_ == BodyType::Dynamic ? b2_dynamicBody : b2_staticBody;
    def.position.Set(static_cast<float>(x / WORLD_UNITS_PER_METRE), static_cast<float>(y / WORLD_UNITS_PER_METRE));
    def.angle = static_cast<float>(rotation * kRadiansPerDegree);
    def.bullet = body.isBullet_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
    b2Body* made = world_->CreateBody(&def);
    for (const FixtureDef& fixture : body.fixtures_) {
        std::vector<b2Vec2> vertices;
        vertices.reserve(fixture.shape.size() / 2);
        for (std::size_t i = 0; i + 1 < fixture.shape.size(); i += 2) {
            vertices.emplace_back(static_cast<float>(fixture.shape[i] / WORLD_UNITS_PER_METRE),
                                  static_cast<float>(fixture.shape[i + 1] / WORLD_UNITS_PER_METRE));
        }
        b2PolygonShape polygon;
        polygon.Set(vertices.data(), static_cast<int32>(vertices.size()));
        b2FixtureDef fd;
        fd.shape = &polygon;
        fd.density = static_cast<float>(fixture.density);
        fd.friction = static_cast<float>(fixture.friction);
        fd.restitution = static_cast<float>(fixture.bounce);
        fd.isSensor = fixture.isSensor;
        fd.filter.categoryBits = fixture.filter.categoryBits;
        fd.filter.maskBits = fixture.filter.maskBits;
        fd.filter.groupIndex = fixture.filter.groupIndex;
        // Box2D copies the shape, so the local polygon may go at the end of each round.
        made->CreateFixture(&fd);
    }
    body.body_ = made;
}

void PhysicsWorld::destroy(PhysicsBody& body) {
    b2Body* gone = body.body_;
    if (!gone) return;
    // Its welds go with it (the destruction listener hears of each), and its contacts end.
    callbacks_->forces().bodyGone(*gone);
    // Calls the listeners before returning, so `body_` and the list entry must still be in place
    // here.
    world_->DestroyBody(gone);
    body.body_ = nullptr;
    // The list may hold the last share but one: the closure from `PhysicsBody::remove` keeps
    // `body` alive until this returns.
    std::erase_if(bodies_, [&](const BodyPtr& b) { return b.get() == &body; });
}

JointPtr PhysicsWorld::weld(const BodyPtr& a, const BodyPtr& b, Point anchor) {
    // Made before the checks, so a refused weld still gives a handle, one that never exists and is
    // not listed in `joints_`.
    JointPtr joint(new PhysicsJoint(++lastJointId_, a, b, anchor));
    if (!a || !b || a == b || !std::isfinite(static_cast<float>(anchor.x / WORLD_UNITS_PER_METRE)) ||
        !std::isfinite(static_cast<float>(anchor.y / WORLD_UNITS_PER_METRE))) {
        logError("physics: a weld needs two bodies and an anchor that is a number");
        return joint;
    }
    joints_.push_back(joint);
    change([this, joint] { make(joint); });
    return joint;
}

void PhysicsWorld::make(const JointPtr& joint) {
    const BodyPtr a = joint->bodyA(), b = joint->bodyB();
    // Either body may have been removed between the request and now; bodies asked for earlier have
    // been made by this point, as the queue keeps its order.
    if (!a || !b || !a->body_ || !b->body_) {
        forget(*joint);
        return;
    }
    b2WeldJointDef def;
    // Fixes the angle between the bodies as it is now, so a weld asked for during a step holds
    // them as they stand after it.
    def.Initialize(a->body_, b->body_,
                   b2Vec2(static_cast<float>(joint->anchor_.x / WORLD_UNITS_PER_METRE),
                          static_cast<float>(joint->anchor_.y / WORLD_UNITS_PER_METRE)));
    def.collideConnected = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(joint.get());
    joint->joint_ = world_->CreateJoint(&def);
}

void PhysicsWorld::removeJoint(const JointPtr& joint) {
    if (!joint) return;
    change([this, joint] {
        // Tested when the change runs, not when asked: a weld requested and removed within one
        // step has no Box2D joint until its queued `make` has run.
        if (!joint->joint_) return;
        // Read first, since the joint is freed by the next call.
        b2Body* bodies[] = {joint->joint_->GetBodyA(), joint->joint_->GetBodyB()};
        world_->DestroyJoint(joint->joint_);
        forget(*joint);
        // The weld kept the pair out of the broad phase: without this, two bodies that overlap at rest
        // would not meet until one of them had moved away and back.
        for (b2Body* body : bodies) {
            for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
        }
    });
}

void PhysicsWorld::forget(PhysicsJoint& joint) {
    // Cleared before the erase, which may drop the last share and destroy `joint`; nothing may
    // touch it afterwards.
    joint.joint_ = nullptr;
    std::erase_if(joints_, [&](const JointPtr& j) { return j.get() == &joint; });
}

}  // namespace zorvath::engine
