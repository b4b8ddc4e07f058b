#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsJoint.h"

class b2World;

namespace zorvath::engine {

class Engine;

// The rigid-body world of one game screen, stepped once per engine frame while it runs. World units are
// 30 to the metre, y down as on screen; bodies never sleep.
//
// Each engine frame while it runs: bodies whose display object has been removed go; one fixed step, during
// which collision listeners are called; every change asked for during the step, in the order asked; then
// each moving body's display object takes its place and rotation. The physics engine may not be changed
// inside a step, so nothing asked for there acts before the step ends: a body made in a listener exists
// (and a removal or weld takes effect) right after it, before the engine's deferred changes run.
// A paused world takes no part in the frame: the window need not redraw for it.
class PhysicsWorld {
public:
    static constexpr double GRAVITY_X = 0;
    static constexpr double GRAVITY_Y = 9.8;  // m/s², down the screen
    static constexpr double STEP_SECONDS = 1.0 / 60.0;
    static constexpr int VELOCITY_ITERATIONS = 8;
    static constexpr int POSITION_ITERATIONS = 3;

    // Paused until started.
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // A running world takes the engine's physics step.
    void start();
    // A paused world does not step; bodies can still be added, moved and removed.
    void pause();
    bool isRunning() const { return running_; }

    // A body on `owner`, at its place and rotation. Null when it cannot be made: no owner, a place that is
    // not a number, no fixture, or a fixture the physics engine would refuse (the reason is logged as an
    // error, and the physics engine never sees it).
    BodyPtr addBody(const DisplayPtr& owner, BodyDef def);
    // Welds two bodies at a point of the world (world units); welded bodies do not collide. If either body
    // is gone when the weld is made, there is none.
    JointPtr weld(const BodyPtr& a, const BodyPtr& b, Point anchor);
    // Nothing happens if the weld is already gone.
    void removeJoint(const JointPtr& joint);

    // True inside a step, and while a change runs: what is asked for now waits.
    bool isLocked() const { return busy_ > 0; }
    // In the order they were asked for; bodies and welds waiting to be made included.
    const std::vector<BodyPtr>& bodies() const { return bodies_; }
    const std::vector<JointPtr>& joints() const { return joints_; }

    // The state for the headless dump: "running", "bodies" and "joints". Bodies whose display object is
    // gone are left out: they go before the world's next step.
    nlohmann::json dump() const;

private:
    friend class PhysicsBody;
    class Callbacks;
    class Busy;

    void step();
    void removeBodiesOfRemovedOwners();
    void syncOwners();
    // Runs a change now, or queues it while locked.
    void change(std::function<void()> change);
    void applyPending();
    void make(PhysicsBody& body, double x, double y, double rotation);
    void make(const JointPtr& joint);
    void destroy(PhysicsBody& body);
    void forget(PhysicsJoint& joint);

    Engine& engine_;
    std::unique_ptr<Callbacks> callbacks_;
    std::unique_ptr<b2World> world_;
    std::vector<BodyPtr> bodies_;
    std::vector<JointPtr> joints_;
    std::vector<std::function<void()>> pending_;
    int busy_ = 0;
    bool running_ = false;
    std::uint64_t lastBodyId_ = 0;
    std::uint64_t lastJointId_ = 0;
};

}  // namespace zorvath::engine
