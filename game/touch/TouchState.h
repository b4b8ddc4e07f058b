#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/anim/FrameListeners.h"
#include "engine/scene/TouchEvent.h"
#include "game/pieces/OverlapShape.h"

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

// Panning, the glide after a flick and the zoom buttons.
struct PanState {
    bool isPanning = false;
    bool panThresholdPassed = false;
    Point lastPan;
    double panStartTime = 0;  // ms
    std::string glideDirection = "left";
    double glideStep = 30;
    std::optional<engine::FrameListenerId> glide;
    bool zoomReady = true;
};

}  // namespace zorvath
