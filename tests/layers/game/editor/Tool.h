#pragma once

// Includes within the floor and down: nothing for the include rule to name.
#include "common/Tools.h"
#include "game/pieces/Plank.h"
