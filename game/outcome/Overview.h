#pragma once

namespace zorvath {

// At the end of an attack the world shows whole: its 1650 by 960 units at 0.6 across and 0.667 down fill
// the screen. `zoomFactor` is then the vertical scale.
constexpr double OVERVIEW_X_SCALE = 0.6;
constexpr double OVERVIEW_ZOOM = 0.667;

}  // namespace zorvath
