#pragma once

#include <string>

#include "common/Globals.h"
#include "engine/audio/Audio.h"

namespace zorvath {

// Sounds are silent while audio is off.
void PlayClick(engine::Audio& audio, const Globals& globals);
void PlaySound(engine::Audio& audio, const Globals& globals, const std::string& file);

}  // namespace zorvath
