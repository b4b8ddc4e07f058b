#pragma once

#include <span>

namespace zorvath::engine {

// The "force" a post-collision event reports: the largest normal impulse (N s, the physics engine's own
// unit) among the contact's manifold points, unscaled. The damage thresholds are compared with this
// number, so it is the one place to change should they need a different mapping.
double collisionForce(std::span<const float> normalImpulses);

}  // namespace zorvath::engine
