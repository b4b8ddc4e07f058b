#pragma once

#include <optional>

namespace zorvath {

// What a pinch remembers of one group (the world or the backdrop) from the moment it was set up.
struct PinchFrame {
    std::optional<double> distance;  // finger distance then; absent while no pinch is set up
    double xScaleStart = 1, yScaleStart = 1;
    double x0 = 0, y0 = 0;  // pinch centre minus the group's position
};

}  // namespace zorvath
