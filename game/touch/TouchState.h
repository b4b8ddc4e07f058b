#pragma once

#include <map>

#include "engine/scene/TouchEvent.h"
#include "game/view/PinchFrame.h"

namespace zorvath {

// The fingers on the world, kept while any is down.
struct TouchState {
    std::map<long, engine::TouchEvent> previousTouches;  // latest event of each finger, by id
    int numPreviousTouches = 0;
    bool isFocus = false;  // the world holds the touch focus
    bool multiTouchActive = false;
    PinchFrame world, background;
};

}  // namespace zorvath
