#pragma once

#include <cstdint>
#include <memory>

#include "engine/physics/PhysicsBody.h"

class b2Joint;

namespace zorvath::engine {

// A weld of two bodies. It goes when it is removed or when either body goes; the handle stays safe.
class PhysicsJoint {
public:
    PhysicsJoint(const PhysicsJoint&) = delete;
    PhysicsJoint& operator=(const PhysicsJoint&) = delete;

    std::uint64_t id() const { return id_; }
    // False while the weld waits for the step to end, and once it is gone.
    bool exists() const { return joint_ != nullptr; }
    BodyPtr bodyA() const { return a_.lock(); }
    BodyPtr bodyB() const { return b_.lock(); }
    Point anchor() const { return anchor_; }

private:
    friend class PhysicsWorld;
    PhysicsJoint(std::uint64_t id, const BodyPtr& a, const BodyPtr& b, Point anchor)
        : id_(id), a_(a), b_(b), anchor_(anchor) {}

    std::uint64_t id_;
    std::weak_ptr<PhysicsBody> a_, b_;
    Point anchor_;
    b2Joint* joint_ = nullptr;
    bool removed_ = false;
};

using JointPtr = std::shared_ptr<PhysicsJoint>;

}  // namespace zorvath::engine
