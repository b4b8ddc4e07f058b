#pragma once

#include <span>

namespace zorvath::engine {

// How fast two bodies close at the contact that gives an impact its full weight: a body settling onto
// another (a few centimetres a second) counts as resting, a thrown rock (13 m/s) as a blow.
inline constexpr double IMPACT_SPEED = 1.6;  // m/s

// The "force" a post-collision event reports, which the damage thresholds are compared with: the largest
// normal impulse (N s) among the contact's manifold points, weighted by how fast the bodies were closing
// when the step began (`approachSpeed`, m/s, 0 for bodies at rest or drawing apart). The raw impulse of a
// resting load grows with what it carries while a blow's lasts one step; the weighting keeps a tall
// stack's weight below the thresholds and lifts a rock's hit above them. This is the one place to change
// should the thresholds need another mapping.
double collisionForce(std::span<const float> normalImpulses, double approachSpeed);

}  // namespace zorvath::engine
