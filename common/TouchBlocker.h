#pragma once

#include "engine/scene/TouchEvent.h"

namespace zorvath {

// A touch listener that swallows every touch: touch blockers and modal backdrops.
bool NoResponseEvent(engine::TouchEvent& event);

}  // namespace zorvath
