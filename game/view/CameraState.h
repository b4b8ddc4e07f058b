#pragma once

#include <optional>
#include <string>

#include "engine/anim/FrameListeners.h"
#include "game/pieces/OverlapShape.h"

namespace zorvath {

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

// The view's part of the game screen: the world's scale, where the camera frames the kingdom, and the pan.
struct CameraState {
    double xKingdom = 0, yKingdom = 0;  // camera target
    double zoomFactor = 1;
    Point threshold;  // pan margins
    PanState pan;
};

}  // namespace zorvath
