#pragma once

namespace zorvath::engine {

enum class Easing { Linear, InQuad, OutQuad, InOutQuad, InExpo, OutExpo, InOutExpo };

// The default easing of a transition: smooth at both ends.
constexpr Easing kDefaultEasing = Easing::InOutQuad;

// Maps progress t in [0, 1] to eased progress; ease(e, 0) == 0 and ease(e, 1) == 1 for every e.
double ease(Easing easing, double t);

const char* easingName(Easing easing);

}  // namespace zorvath::engine
