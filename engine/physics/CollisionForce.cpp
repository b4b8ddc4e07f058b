#include "engine/physics/CollisionForce.h"

#include <algorithm>

namespace zorvath::engine {

double collisionForce(std::span<const float> normalImpulses, double approachSpeed) {
    float largest = 0;
    for (float impulse : normalImpulses) largest = std::max(largest, impulse);
    return largest * (1 + std::max(0.0, approachSpeed) / IMPACT_SPEED);
}

}  // namespace zorvath::engine
