#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Fixture.h"
#include "engine/scene/DisplayObject.h"
#include "engine/scene/Geometry.h"

class b2Body;

namespace zorvath::engine {

class PhysicsBody;
class PhysicsWorld;
using BodyPtr = std::shared_ptr<PhysicsBody>;

enum class BodyType { Static, Dynamic };

// What a new body is made of. Its place and rotation are its display object's at the time it is made.
struct BodyDef {
    BodyType type = BodyType::Dynamic;
    std::vector<FixtureDef> fixtures;
    std::string myName;
    // Fast movers: swept against what they might pass through between two steps.
    bool isBullet = false;
};

// A contact of two bodies starting or ending, told to each body that listens.
struct CollisionEvent {
    enum class Phase { Began, Ended };
    Phase phase;
    PhysicsBody& self;
    PhysicsBody& other;
};

// After the contact's impulses are solved, told to each body that listens, once per solve.
struct PostCollisionEvent {
    PhysicsBody& self;
    PhysicsBody& other;
    double force;  // see ContactForces
    double impulse = 0;       // what the force is made of: the largest normal impulse, N s
    double closingSpeed = 0;  // and how fast the bodies closed, m/s
};

using CollisionListener = std::function<void(const CollisionEvent&)>;
using PostCollisionListener = std::function<void(const PostCollisionEvent&)>;

// A rigid body of the world, tied to the display object that shows it. Units are the world's: world units,
// degrees clockwise, seconds; impulses (N s), forces (N) and mass (kg) are the physics engine's own.
//
// The handle outlives the body: once removed (or once its world is gone) it answers `exists()` false,
// reads give zeros and changes do nothing. Changes asked for while the world is stepping are made
// right after the step, in the order asked.
class PhysicsBody : public std::enable_shared_from_this<PhysicsBody> {
public:
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;
    ~PhysicsBody();

    // Numbers bodies in the order they were asked for, from 1.
    std::uint64_t id() const { return id_; }
    const std::string& myName() const { return myName_; }
    BodyType type() const { return type_; }
    // Null once the display object is gone.
    DisplayPtr owner() const { return owner_.lock(); }
    // False while the body waits for the step to end, and after it is removed.
    bool exists() const { return body_ != nullptr; }
    const std::vector<FixtureDef>& fixtures() const { return fixtures_; }

    Point position() const;
    double rotation() const;
    Point linearVelocity() const;  // world units per second
    void setLinearVelocity(double vx, double vy);
    double angularVelocity() const;  // degrees per second, clockwise
    void setAngularVelocity(double degreesPerSecond);
    double mass() const;
    bool isAwake() const;
    bool isBullet() const;
    void setBullet(bool bullet);

    // At the centre of mass: the body's velocity changes at once, or the force acts through the next step.
    void applyLinearImpulse(double ix, double iy);
    void applyForce(double fx, double fy);
    // Moves the body (and its display object) to a place and rotation, in world units and degrees.
    void setTransform(double x, double y, double rotationDegrees);

    // Removes the body and its joints; nothing happens if it is already gone.
    void remove();

    // One listener each; an empty function stops listening.
    void setCollisionListener(CollisionListener listener);
    void setPostCollisionListener(PostCollisionListener listener);
    bool listensForCollision() const { return collision_ != nullptr; }
    bool listensForPostCollision() const { return postCollision_ != nullptr; }

private:
    friend class PhysicsWorld;
    PhysicsBody(PhysicsWorld& world, std::uint64_t id, const DisplayPtr& owner, BodyDef def);

    // Runs a change of the physics engine's body now, or after the step while the world is locked; not at
    // all once the body is gone.
    void change(std::function<void(b2Body&)> apply);

    PhysicsWorld* world_;
    b2Body* body_ = nullptr;
    std::uint64_t id_;
    std::weak_ptr<DisplayObject> owner_;
    std::string myName_;
    BodyType type_;
    bool isBullet_;
    std::vector<FixtureDef> fixtures_;
    // Shared so that a listener may replace itself while it runs.
    std::shared_ptr<const CollisionListener> collision_;
    std::shared_ptr<const PostCollisionListener> postCollision_;
};

}  // namespace zorvath::engine
