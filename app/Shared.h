#pragma once

#include <string>
#include <string_view>

#include "app/Config.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/TouchEvent.h"

namespace zorvath {

// Debug output: reaches the console only while debug logging is on (--debug).
void Log(const std::string& message);

// The decimal text of value, filled on the left to `width` characters; longer texts come back unchanged.
std::string padzero(long long value, int width);
std::string padspace(long long value, int width);

// A touch listener that swallows every touch: touch blockers and modal backdrops.
bool NoResponseEvent(engine::TouchEvent& event);

// Sounds are silent while audio is off.
void PlayClick(engine::Audio& audio, const Globals& globals);
void PlaySound(engine::Audio& audio, const Globals& globals, const std::string& file);

// Store links. `phase` is a touch phase name ("began") or a button phase name ("release"): both open the
// link, so the same handler serves a plain touch area and a button. Always consume.
bool ToMarket(std::string_view phase, engine::Engine& engine, const Globals& globals);
bool ToMarketLite(std::string_view phase, engine::Engine& engine, const Globals& globals);

}  // namespace zorvath
