/*
 * Returns true for every touch without reading the event.
 */
#include "common/TouchBlocker.h"

namespace zorvath {

bool NoResponseEvent(engine::TouchEvent&) { return true; }

}  // namespace zorvath
