#pragma once

#include <string_view>

#include "common/Globals.h"
#include "engine/runtime/Engine.h"

namespace zorvath {

// Store links. `phase` is a touch phase name ("began") or a button phase name ("release"): both open the
// link, so the same handler serves a plain touch area and a button. Always consume.
bool ToMarket(std::string_view phase, engine::Engine& engine, const Globals& globals);
bool ToMarketLite(std::string_view phase, engine::Engine& engine, const Globals& globals);

// A desktop has no app store: there every store link is the game's own page.
bool OnDesktop(const engine::Engine& engine);
// The game's own page; while none is configured the player is told that there is none yet.
void OpenGamePage(engine::Engine& engine, const Globals& globals);

// A link the system could not open (no browser) is told to the player in an alert that writes it out, so
// that it can still be typed in.
void TellLinksThatDoNotOpen(engine::Engine& engine);

}  // namespace zorvath
