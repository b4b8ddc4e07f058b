#pragma once

// A build-floor header that reaches up into the attack floor: the include rule must name the last line only.
#include "engine/scene/Group.h"
#include "game/editor/Tool.h"
#include "game/sim/World.h"
