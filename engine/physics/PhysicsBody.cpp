/*
 * Puts a handle with world units and degrees in front of a Box2D body that works in metres and
 * radians, in single precision. Reads convert straight from the Box2D body and fall back to a
 * default while there is none. The setters that take numbers convert first, refuse what is not
 * finite, then pass a small function to `change`, which lets the world run it now or queue it.
 * `PhysicsWorld` sets `body_` when it makes the body and clears it on removal, so each queued
 * change looks at it again when it runs.
 */
#include "engine/physics/PhysicsBody.h"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCheck.h"
#include "engine/runtime/Log.h"

namespace zorvath::engine {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// At 30 world units to the metre, (60, -15) becomes (2, -0.5).
b2Vec2 toMetres(double x, double y) {
    return b2Vec2(static_cast<float>(x / WORLD_UNITS_PER_METRE), static_cast<float>(y / WORLD_UNITS_PER_METRE));
}

Point toWorldUnits(const b2Vec2& v) {
    return {static_cast<double>(v.x) * WORLD_UNITS_PER_METRE, static_cast<double>(v.y) * WORLD_UNITS_PER_METRE};
}

// A number that is not finite would spread through the whole world at the next step. The values are checked
// as the engine gets them, in single precision: a double far beyond the float range turns infinite there.
bool refusedAsNotFinite(const PhysicsBody& body, const char* what, std::initializer_list<float> values) {
    for (float v : values) {
        // Stops at the first bad value, so a call with two of them logs one error.
        if (!std::isfinite(v)) {
            logError("physics: body \"" + body.myName() + "\" refused " + what + " that is not a number");
            return true;
        }
    }
    return false;
}

}  // namespace

PhysicsBody::PhysicsBody(PhysicsWorld& world, std::uint64_t id, const DisplayPtr& owner, BodyDef def)
    : world_(&world),
      id_(id),
      owner_(owner),
      myName_(std::move(def.myName)),
      type_(def.type),
      isBullet_(def.isBullet),
      fixtures_(std::move(def.fixtures)) {}

PhysicsBody::~PhysicsBody() = default;

void PhysicsBody::change(std::function<void(b2Body&)> apply) {
    if (!world_) return;
    // The captured handle keeps this object alive while the change waits. `body_` is tested only
    // when the change runs, because one queued earlier may have made or removed the body.
    world_->change([self = shared_from_this(), apply = std::move(apply)] {
        if (self->body_) apply(*self->body_);
    });
}

Point PhysicsBody::position() const { return body_ ? toWorldUnits(body_->GetPosition()) : Point{}; }

double PhysicsBody::rotation() const { return body_ ? static_cast<double>(body_->GetAngle()) * kDegreesPerRadian : 0; }

Point PhysicsBody::linearVelocity() const { return body_ ? toWorldUnits(body_->GetLinearVelocity()) : Point{}; }

void PhysicsBody::setLinearVelocity(double vx, double vy) {
    const b2Vec2 v = toMetres(vx, vy);
    if (refusedAsNotFinite(*this, "a velocity", {v.x, v.y})) return;
    change([v](b2Body& b) { b.SetLinearVelocity(v); });
}

double PhysicsBody::angularVelocity() const {
    return body_ ? static_cast<double>(body_->GetAngularVelocity()) * kDegreesPerRadian : 0;
}

void PhysicsBody::setAngularVelocity(double degreesPerSecond) {
    const auto w = static_cast<float>(degreesPerSecond / kDegreesPerRadian);
    if (refusedAsNotFinite(*this, "an angular velocity", {w})) return;
    change([w](b2Body& b) { b.SetAngularVelocity(w); });
}

double PhysicsBody::mass() const { return body_ ? static_cast<double>(body_->GetMass()) : 0; }

bool PhysicsBody::isAwake() const { return body_ && body_->IsAwake(); }

bool PhysicsBody::isBullet() const { return body_ ? body_->IsBullet() : isBullet_; }

void PhysicsBody::setBullet(bool bullet) {
    // Kept here as well, because a body still waiting to be made takes its bullet flag from this
    // field.
    isBullet_ = bullet;
    change([bullet](b2Body& b) { b.SetBullet(bullet); });
}

void PhysicsBody::applyLinearImpulse(double ix, double iy) {
    const b2Vec2 impulse(static_cast<float>(ix), static_cast<float>(iy));
    if (refusedAsNotFinite(*this, "an impulse", {impulse.x, impulse.y})) return;
    // Not divided by the world scale: 10 N s on a 2 kg body adds 5 m/s, which `linearVelocity`
    // reports as 150.
    change([impulse](b2Body& b) { b.ApplyLinearImpulseToCenter(impulse, true); });
}

void PhysicsBody::applyForce(double fx, double fy) {
    const b2Vec2 force(static_cast<float>(fx), static_cast<float>(fy));
    if (refusedAsNotFinite(*this, "a force", {force.x, force.y})) return;
    // Box2D clears forces after a step, so a lasting push must be asked for again before each one.
    change([force](b2Body& b) { b.ApplyForceToCenter(force, true); });
}

void PhysicsBody::setTransform(double x, double y, double rotationDegrees) {
    const b2Vec2 at = toMetres(x, y);
    const auto angle = static_cast<float>(rotationDegrees / kDegreesPerRadian);
    if (refusedAsNotFinite(*this, "a place", {at.x, at.y, angle})) return;
    // A bare `this` is enough, as `change` holds a share of the handle until this has run. The
    // display object is written here because the sync after a step passes static bodies by.
    change([this, x, y, rotationDegrees, at, angle](b2Body& b) {
        b.SetTransform(at, angle);
        if (const DisplayPtr shown = owner()) {
            shown->x = x;
            shown->y = y;
            shown->rotation = rotationDegrees;
        }
    });
}

void PhysicsBody::remove() {
    if (!world_) return;
    // A second removal queued in the same step finds `body_` null in `destroy` and does nothing.
    world_->change([self = shared_from_this()] { self->world_->destroy(*self); });
}

void PhysicsBody::setCollisionListener(CollisionListener listener) {
    // An empty function is stored as null, which is what `listensForCollision` and the world's
    // `tell` test for.
    collision_ = listener ? std::make_shared<const CollisionListener>(std::move(listener)) : nullptr;
}

void PhysicsBody::setPostCollisionListener(PostCollisionListener listener) {
    postCollision_ = listener ? std::make_shared<const PostCollisionListener>(std::move(listener)) : nullptr;
}

}  // namespace zorvath::engine
