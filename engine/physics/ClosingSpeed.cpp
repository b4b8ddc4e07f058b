/*
 * Takes the greatest approach speed over the contact's manifold points, using the velocity at each
 * point so that spin counts too.
 */
#include "engine/physics/ClosingSpeed.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace zorvath::engine {

float closingSpeed(b2Contact& contact) {
    const b2Body* a = contact.GetFixtureA()->GetBody();
    const b2Body* b = contact.GetFixtureB()->GetBody();
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    float closing = 0;
    for (int i = 0; i < contact.GetManifold()->pointCount; ++i) {
        const b2Vec2 p = manifold.points[i];
        const b2Vec2 relative = b->GetLinearVelocityFromWorldPoint(p) - a->GetLinearVelocityFromWorldPoint(p);
        // Box2D's normal points from A to B, so B nearing A gives a negative product: -6 closes at
        // 6.
        closing = std::max(closing, -b2Dot(relative, manifold.normal));
    }
    return closing;
}

}  // namespace zorvath::engine
