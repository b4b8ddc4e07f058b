#pragma once

#include <map>

#include "engine/scene/Geometry.h"
#include "engine/scene/TouchEvent.h"

// The world's one touch listener: finger bookkeeping, the two-finger pinch, and the routing of a single
// finger by the current tool and by what lies under it.
namespace zorvath {

class GameScreen;

using TouchMap = std::map<long, engine::TouchEvent>;

// Always consumes.
bool HandleTouch(GameScreen& screen, engine::TouchEvent& event);

// Cancels a drag or a turn under way: the piece goes back and, if it was left overlapping, away; no tool
// is selected afterwards.
void EndCurrentCommand(GameScreen& screen);
// Removes the plank and block previews of a tap under way.
void ClearTraceLine(GameScreen& screen);

// From the event to the first other finger in the map: the offset, and the midpoint rounded down.
engine::Point calculateDelta(const TouchMap& touches, const engine::TouchEvent& event);
engine::Point calculateCenter(const TouchMap& touches, const engine::TouchEvent& event);

// Lets go of the world's focus; the glide and a pending zoom step end with the level's scope.
void ReleaseTouchInput(GameScreen& screen);

}  // namespace zorvath
