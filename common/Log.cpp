/*
 * Passes the game's debug messages on to the engine's log.
 */
#include "common/Log.h"

#include "engine/runtime/Log.h"

namespace zorvath {

void Log(const std::string& message) { engine::logDebug(message); }

}  // namespace zorvath
