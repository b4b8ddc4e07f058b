/*
 * Writes the world's bodies and welds as JSON, reading through the public handles without changing
 * anything. One filter, shown(), decides for both lists: a body appears if its display object is
 * still there, and a weld only if both its bodies pass.
 */
#include "engine/physics/PhysicsWorld.h"

namespace zorvath::engine {

namespace {

nlohmann::json bodyJson(const PhysicsBody& body, const DisplayObject& owner) {
    nlohmann::json fixtures = nlohmann::json::array();
    // Only the filter and the sensor flag are written, not the shape or the material.
    for (const FixtureDef& f : body.fixtures()) {
        fixtures.push_back({{"categoryBits", f.filter.categoryBits},
                            {"maskBits", f.filter.maskBits},
                            {"groupIndex", f.filter.groupIndex},
                            {"isSensor", f.isSensor}});
    }
    const Point p = body.position();
    const Point v = body.linearVelocity();
    // A braced list whose items are all pairs starting with a string becomes a JSON object. An
    // owner without a name is listed by its kind.
    return {{"id", body.id()},
            {"owner", owner.name.empty() ? owner.kind() : owner.name},
            {"myName", body.myName()},
            {"type", body.type() == BodyType::Dynamic ? "dynamic" : "static"},
            {"x", p.x},
            {"y", p.y},
            {"rotation", body.rotation()},
            {"vx", v.x},
            {"vy", v.y},
            {"angularVelocity", body.angularVelocity()},
            {"mass", body.mass()},
            {"awake", body.isAwake()},
            {"isBullet", body.isBullet()},
            {"listensForCollision", body.listensForCollision()},
            {"listensForPostCollision", body.listensForPostCollision()},
            {"fixtures", std::move(fixtures)}};
}

// A body whose display object is gone goes before the next step: the dump shows the world as that step will.
bool shown(const BodyPtr& body) {
    // A null body is expected here, since a weld holds its bodies weakly.
    const DisplayPtr owner = body ? body->owner() : nullptr;
    return owner && !owner->isRemoved();
}

}  // namespace

nlohmann::json PhysicsWorld::dump() const {
    // Starting from array() makes an empty world print [] rather than null.
    nlohmann::json bodies = nlohmann::json::array();
    for (const BodyPtr& body : bodies_) {
        // The temporary owner handle lasts to the end of this statement, so the reference stays
        // good throughout bodyJson().
        if (shown(body)) bodies.push_back(bodyJson(*body, *body->owner()));
    }
    nlohmann::json joints = nlohmann::json::array();
    for (const JointPtr& joint : joints_) {
        const BodyPtr a = joint->bodyA(), b = joint->bodyB();
        // Keeps a weld from naming a body that was left out above.
        if (!shown(a) || !shown(b)) continue;
        joints.push_back({{"id", joint->id()},
                          {"type", "weld"},
                          {"bodyA", a->id()},
                          {"bodyB", b->id()},
                          {"x", joint->anchor().x},
                          {"y", joint->anchor().y}});
    }
    return {{"running", running_}, {"bodies", std::move(bodies)}, {"joints", std::move(joints)}};
}

}  // namespace zorvath::engine
