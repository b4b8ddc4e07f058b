#pragma once

#include <map>
#include <optional>

#include "engine/scene/TouchEvent.h"

namespace zorvath {

// What a pinch remembers of one group (the world or the backdrop) from the moment it was set up.
struct PinchFrame {
    std::optional<double> distance;  // finger distance then; absent while no pinch is set up
    double xScaleStart = 1, yScaleStart = 1;
    double x0 = 0, y0 = 0;  // pinch centre minus the group's position
};

// The fingers on the world, kept while any is down.
struct TouchState {
    std::map<long, engine::TouchEvent> previousTouches;  // latest event of each finger, by id
    int numPreviousTouches = 0;
    bool isFocus = false;  // the world holds the touch focus
    bool multiTouchActive = false;
    PinchFrame world, background;
};

}  // namespace zorvath
