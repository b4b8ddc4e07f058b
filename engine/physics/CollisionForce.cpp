#include "engine/physics/CollisionForce.h"

#include <algorithm>

namespace zorvath::engine {

double collisionForce(std::span<const float> normalImpulses) {
    float largest = 0;
    for (float impulse : normalImpulses) largest = std::max(largest, impulse);
    return largest;
}

}  // namespace zorvath::engine
