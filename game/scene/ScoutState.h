#pragma once

#include <optional>

#include "engine/anim/Timers.h"
#include "engine/anim/Transitions.h"
#include "engine/scene/Group.h"
#include "game/pieces/OverlapShape.h"

namespace zorvath {

// Where the camera stood when the look at the camp began.
struct CameraPose {
    double x = 0, y = 0, xScale = 1, yScale = 1;
};

// A look at the barbarians' camp while building, and the hint of their first shot until the first attack.
struct ScoutState {
    enum class Phase { None, ToCamp, AtCamp, Back } phase = Phase::None;
    CameraPose world, background;
    double zoomFactor = 1, backgroundZoom = 1;
    std::optional<engine::TransitionId> worldMove, backgroundMove;
    std::optional<engine::TimerId> hold;
    // The first shot's line of fire, drawn faintly until the level's first attack.
    engine::GroupPtr fireHint;
    double fireAngle = 0;  // degrees, clockwise from the right
    Point fireFrom;
};

}  // namespace zorvath
