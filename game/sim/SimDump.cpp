/*
 * Turns the simulation's state into one JSON object without changing it; sensors and broken pieces
 * become arrays in their stored order, and the physics world adds its own dump.
 */
#include "game/sim/SimDump.h"

namespace zorvath {

nlohmann::json DumpSimulation(const GameState& state) {
    const SimState& sim = state.sim;
    nlohmann::json sensors = nlohmann::json::array();
    for (const auto& sensor : sim.sensors) {
        sensors.push_back({{"x", sensor->x}, {"y", sensor->y}, {"width", sensor->width}, {"height", sensor->height}});
    }
    nlohmann::json broken = nlohmann::json::array();
    for (const auto& fragment : sim.brokenPieces) {
        broken.push_back({{"picture", fragment->image->file},
                          {"x", fragment->image->x},
                          {"y", fragment->image->y},
                          {"rem", fragment->rem}});
    }
    // Of the pending camera transition and pause timer just their presence is written, not their
    // ids.
    nlohmann::json out = {{"simStopped", sim.simStopped},
                          {"sensors", sensors},
                          {"brokenPieces", broken},
                          {"stopCameraTransition", sim.stopCameraTransition.has_value()},
                          {"stopNotifyPending", sim.stopNotifyTimer.has_value()},
                          {"attackSpeed", sim.attackSpeed},
                          {"isPaused", sim.isPaused},
                          {"slowMotion", sim.slowMotion}};
    if (sim.world) {
        out["world"] = sim.world->dump();
    } else {
        // The key is there even before the first run has made the world.
        out["world"] = nullptr;
    }
    return out;
}

}  // namespace zorvath
