/*
 * Computes eased progress with one closed formula per curve, after clamping the input and settling
 * both ends.
 */
#include "engine/anim/Easing.h"

#include <algorithm>
#include <cmath>

namespace zorvath::engine {

double ease(Easing easing, double t) {
    t = std::clamp(t, 0.0, 1.0);
    // The exponential formulas miss the ends: InExpo at 0 would give 2^-10, about 0.001.
    if (t == 0.0 || t == 1.0) return t;
    switch (easing) {
        case Easing::Linear: return t;
        case Easing::InQuad: return t * t;
        case Easing::OutQuad: return t * (2 - t);
        // The halves meet at 0.5 and mirror each other: 0.25 gives 0.125 and 0.75 gives 0.875.
        case Easing::InOutQuad: return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Easing::InExpo: return std::pow(2.0, 10 * (t - 1));
        case Easing::OutExpo: return 1 - std::pow(2.0, -10 * t);
        case Easing::InOutExpo:
            return t < 0.5 ? 0.5 * std::pow(2.0, 20 * t - 10) : 1 - 0.5 * std::pow(2.0, -20 * t + 10);
    }
    // Reached only by a value outside the enum, which then counts as linear.
    return t;
}

const char* easingName(Easing easing) {
    switch (easing) {
        case Easing::Linear: return "linear";
        case Easing::InQuad: return "inQuad";
        case Easing::OutQuad: return "outQuad";
        case Easing::InOutQuad: return "inOutQuad";
        case Easing::InExpo: return "inExpo";
        case Easing::OutExpo: return "outExpo";
        case Easing::InOutExpo: return "inOutExpo";
    }
    return "?";
}

}  // namespace zorvath::engine
