#pragma once

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "game/scene/GameScreenDump.h"
#include "game/scene/GameState.h"

namespace zorvath::testing {

// The attack is judged and nothing of it is left pending: no shot, check or camera move.
inline bool AttackOver(const GameState& s) {
    const SiegeState& siege = s.siege;
    return s.outcome.levelWon.has_value() && !siege.currentWeapon &&
           !siege.weaponTimer && !siege.returnTimer && !siege.returnWorld && siege.splitWeapons.empty();
}

// The first body whose position or velocity is not a finite number, as "name (x, y) v (vx, vy)"; empty when none.
inline std::string NonFiniteBody(const GameState& s) {
    if (!s.sim.world) return {};
    for (const auto& body : s.sim.world->bodies()) {
        const engine::Point at = body->position();
        const engine::Point v = body->linearVelocity();
        if (std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(v.x) && std::isfinite(v.y) &&
            std::isfinite(body->angularVelocity())) {
            continue;
        }
        return body->myName() + " (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") v (" +
               std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
    }
    return {};
}

// The castle as the player sees it in build mode: the pieces on screen with their places and undo entries, the
// undo stack and the material left.
inline nlohmann::json CastleRecord(const GameState& s) {
    const nlohmann::json dump = DumpGameScreen(s);
    nlohmann::json castle = {{"UndoStack", dump["UndoStack"]}, {"levelData", dump["levelData"]}};
    for (const char* list : {"lines", "brickblocks"}) {
        nlohmann::json& pieces = castle[list] = nlohmann::json::array();
        for (const nlohmann::json& piece : dump[list]) {
            if (!piece["isVisible"].get<bool>()) continue;
            nlohmann::json kept;
            for (const char* key : {"lineType", "id", "x", "y", "rotation", "len", "undo"}) {
                if (piece.contains(key)) kept[key] = piece[key];
            }
            pieces.push_back(kept);
        }
    }
    return castle;
}

}  // namespace zorvath::testing
